#!/usr/bin/python3
"""An independent one-dimensional least-squares adjustment of height
differences with numpy (dense normal equations, textbook formulas): the
reference of the heights part's elevations, their sigmas, w, r and MDB.

Reads JSON from the file named by the first argument:
  {"points": [{"h": H or null (not fixed)}, ...],
   "observations": [{"at": i, "to": i, "value": metres, "sigma": metres}, ...]}
Writes JSON: {"h": [...], "sh": [...], "dof", "s0", "w": [...], "r": [...], "mdb": [...]}
"""
import json
import sys

import numpy as np


def main():
    net = json.load(open(sys.argv[1]))
    pts, obs = net["points"], net["observations"]
    col = {}
    for i, p in enumerate(pts):
        if p["h"] is None:
            col[i] = len(col)
    A = np.zeros((len(obs), len(col)))
    l = np.zeros(len(obs))
    for k, o in enumerate(obs):
        l[k] = o["value"]
        for i, sign in ((o["to"], 1.0), (o["at"], -1.0)):
            if i in col:
                A[k, col[i]] += sign
            else:
                l[k] -= sign * pts[i]["h"]
    P = np.diag([1.0 / o["sigma"] ** 2 for o in obs])
    Q = np.linalg.inv(A.T @ P @ A)
    x = Q @ A.T @ P @ l
    v = A @ x - l
    dof = len(obs) - len(col)
    s0 = float(v @ P @ v / dof) if dof > 0 else 1.0
    Qv = np.linalg.inv(P) - A @ Q @ A.T
    r = np.array([Qv[k, k] * P[k, k] for k in range(len(obs))])
    sig = np.array([o["sigma"] for o in obs])
    w = [float(v[k] / (sig[k] * np.sqrt(r[k]))) if r[k] > 1e-9 else 0.0 for k in range(len(obs))]
    mdb = [float(4.13 * sig[k] / np.sqrt(r[k])) if r[k] > 1e-9 else 0.0 for k in range(len(obs))]
    scale = s0 if dof > 0 else 1.0
    h = [p["h"] if i not in col else float(x[col[i]]) for i, p in enumerate(pts)]
    sh = [0.0 if i not in col else float(np.sqrt(scale * Q[col[i], col[i]])) for i in range(len(pts))]
    json.dump({"h": h, "sh": sh, "dof": dof, "s0": s0, "w": w, "r": [float(x) for x in r], "mdb": mdb},
              sys.stdout)


main()

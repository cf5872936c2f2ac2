#!/usr/bin/python3
"""An independent adjustment of a horizontal network with numpy, written from
the textbook formulas (dense normal equations, Gauss-Newton to convergence):
the reference of the engine's coordinates, precisions, w, r and MDB.

Reads JSON from the file named by the first argument:
  {"points": [{"n": N, "e": E, "fixed": bool}, ...],
   "observations": [{"kind": "distance"|"angle"|"azimuth"|"direction",
                     "at": i, "from": i or -1, "to": i, "value": metres or radians,
                     "sigma": same unit, "set": direction set or -1}, ...]}
Coordinates given for every point are the approximate ones. Writes JSON:
  {"points": [[N, E, sN, sE] ...], "dof", "s0", "w": [...], "r": [...], "mdb": [...]}
"""
import json
import math
import sys

import numpy as np


def main():
    net = json.load(open(sys.argv[1]))
    pts, obs = net["points"], net["observations"]
    col = {}
    for i, p in enumerate(pts):
        if not p["fixed"]:
            col[i] = len(col) * 2
    sets = sorted({o["set"] for o in obs if o["kind"] == "direction"})
    ocol = {s: 2 * len(col) + k for k, s in enumerate(sets)}
    u = 2 * len(col) + len(sets)
    xy = np.array([[p["n"], p["e"]] for p in pts], dtype=float)
    ori = {}
    for o in obs:
        if o["kind"] == "direction" and o["set"] not in ori:
            d = xy[o["to"]] - xy[o["at"]]
            ori[o["set"]] = math.atan2(d[1], d[0]) - o["value"]
    P = np.diag([1.0 / o["sigma"] ** 2 for o in obs])
    for _ in range(50):
        A = np.zeros((len(obs), u))
        w = np.zeros(len(obs))
        for r, o in enumerate(obs):
            def az(i, j, sign):
                d = xy[j] - xy[i]
                q = d @ d
                for s, f in ((i, -1), (j, 1)):
                    if s in col:
                        A[r, col[s]] += sign * f * -d[1] / q
                        A[r, col[s] + 1] += sign * f * d[0] / q
                return math.atan2(d[1], d[0])
            k = o["kind"]
            if k == "distance":
                d = xy[o["to"]] - xy[o["at"]]
                L = math.hypot(*d)
                for s, f in ((o["at"], -1), (o["to"], 1)):
                    if s in col:
                        A[r, col[s]:col[s] + 2] += f * d / L
                w[r] = o["value"] - L
                continue
            if k == "azimuth":
                c = az(o["at"], o["to"], 1)
            elif k == "angle":
                c = az(o["at"], o["to"], 1) - az(o["at"], o["from"], -1)
            else:
                c = az(o["at"], o["to"], 1) - ori[o["set"]]
                A[r, ocol[o["set"]]] = -1.0
            w[r] = (o["value"] - c + math.pi) % (2 * math.pi) - math.pi
        N = A.T @ P @ A
        Q = np.linalg.inv(N)
        dx = Q @ A.T @ P @ w
        for i, c in col.items():
            xy[i] += dx[c:c + 2]
        for s, c in ocol.items():
            ori[s] += dx[c]
        if np.max(np.abs(dx)) < 1e-10:
            break
    v = -w
    dof = len(obs) - u
    s0 = float(v @ P @ v / dof)
    Qvv = np.linalg.inv(P) - A @ Q @ A.T
    sig = np.array([o["sigma"] for o in obs])
    r = np.diag(Qvv) / sig ** 2
    out = {"points": [], "dof": dof, "s0": s0,
           "w": list(v / (sig * np.sqrt(r))), "r": list(r), "mdb": list(4.13 * sig / np.sqrt(r))}
    for i in range(len(pts)):
        if i in col:
            c = col[i]
            out["points"].append([xy[i][0], xy[i][1], math.sqrt(s0 * Q[c, c]), math.sqrt(s0 * Q[c + 1, c + 1])])
        else:
            out["points"].append([xy[i][0], xy[i][1], 0.0, 0.0])
    json.dump(out, sys.stdout)


main()

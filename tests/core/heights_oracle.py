#!/usr/bin/python3
"""An independent least-squares adjustment of the heights of a traverse,
written from the textbook formulas with numpy (dense normal equations in the
elevations themselves, not the engine's tridiagonal system in corrections).

Reads a JSON list of chains from the file named by the first argument, each:
  {"sigmaMm": 5, "sigmaPpm": 10,
   "elevations": [fixed elevation in metres or null, per station],
   "links": [{"length": metres, "dh": metres or null}, ...]}
Link k joins station k to station k + 1; dh is the height of k + 1 minus
that of k. A station takes part when height differences connect it to a
fixed one. Writes JSON to stdout, per chain:
  {"elevations": [metres or null], "sigmas": [metres or null (fixed or not
   taking part)], "residuals": [adjusted minus observed, metres, or null],
   "dof", "varianceFactor"}
The sigmas are a posteriori (scaled by the variance factor) when dof > 0.
"""
import json
import sys

import numpy as np


def main():
    json.dump([adjust(c) for c in json.load(open(sys.argv[1]))], sys.stdout)


def adjust(c):
    fixed = c["elevations"]
    links = c["links"]
    m = len(fixed)
    # Connected pieces through the observed height differences.
    piece = list(range(m))

    def root(i):
        while piece[i] != i:
            i = piece[i]
        return i

    for k, l in enumerate(links):
        if l["dh"] is not None:
            piece[root(k)] = root(k + 1)
    anchored = {root(i) for i in range(m) if fixed[i] is not None}
    part = [root(i) in anchored for i in range(m)]
    unknown = [i for i in range(m) if part[i] and fixed[i] is None]
    col = {s: j for j, s in enumerate(unknown)}
    obs = [k for k, l in enumerate(links) if l["dh"] is not None and part[k]]

    A = np.zeros((len(obs), len(unknown)))
    l = np.zeros(len(obs))
    p = np.zeros(len(obs))
    for r, k in enumerate(obs):
        sigma = c["sigmaMm"] / 1000.0 + c["sigmaPpm"] * 1e-6 * links[k]["length"]
        p[r] = 1.0 / sigma**2
        l[r] = links[k]["dh"]
        for s, sign in ((k + 1, 1.0), (k, -1.0)):
            if fixed[s] is not None:
                l[r] -= sign * fixed[s]
            else:
                A[r, col[s]] = sign
    P = np.diag(p)
    if unknown:
        N = A.T @ P @ A
        x = np.linalg.solve(N, A.T @ P @ l)
        Q = np.linalg.inv(N)
    else:
        x = np.zeros(0)
        Q = np.zeros((0, 0))
    v = A @ x - l
    dof = len(obs) - len(unknown)
    s02 = float(v @ P @ v) / dof if dof > 0 else 1.0

    elevations = [fixed[i] if fixed[i] is not None else None for i in range(m)]
    sigmas = [None] * m
    for s, j in col.items():
        elevations[s] = float(x[j])
        sigmas[s] = float(np.sqrt(s02 * Q[j, j]))
    residuals = [None] * len(links)
    for r, k in enumerate(obs):
        residuals[k] = float(v[r])
    return {"elevations": elevations, "sigmas": sigmas, "residuals": residuals,
            "dof": dof, "varianceFactor": s02}


if __name__ == "__main__":
    main()

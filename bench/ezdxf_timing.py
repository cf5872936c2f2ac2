#!/usr/bin/python3
"""Times ezdxf (python3-ezdxf) reading and writing the 100,000-entity drawing
that build/bench/bench_dxf leaves in $TMPDIR/tess_bench_100k.dxf, to set
beside the figures of our reader and writer and of dxflib.
  bench/ezdxf_timing.py [PATH] [REPEATS]"""
import os
import sys
import tempfile
import time

import ezdxf

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.environ.get("TMPDIR", "/tmp"), "tess_bench_100k.dxf")
repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 3

reads, writes = [], []
for _ in range(repeats):
    start = time.perf_counter()
    doc = ezdxf.readfile(path)
    reads.append(time.perf_counter() - start)
    entities = len(doc.modelspace())
    with tempfile.NamedTemporaryFile(suffix=".dxf", delete=True) as out:
        start = time.perf_counter()
        doc.saveas(out.name)
        writes.append(time.perf_counter() - start)
print(f"ezdxf {ezdxf.__version__}: {entities} entities; read {min(reads) * 1000:.0f} ms, "
      f"write {min(writes) * 1000:.0f} ms (best of {repeats})")

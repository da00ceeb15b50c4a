# The peer's analysis of one PDB file, for network_bench: ProDy reads the
# file, builds the ANM Hessian of its C-alpha and phosphorus atoms at the
# given cutoff, computes all modes, and NumPy forms Y = V diag(1/lambda) V^T
# over the non-zero modes. Prints: nodes, wall seconds, CPU seconds.
import sys
import time

import numpy
import prody

prody.confProDy(verbosity="none")
path, cutoff = sys.argv[1], float(sys.argv[2])
wall, cpu = time.perf_counter(), time.process_time()
structure = prody.parsePDB(path)
nodes = structure.select("name CA P")
anm = prody.ANM("peer")
anm.buildHessian(nodes, cutoff=cutoff, gamma=1.0)
anm.calcModes(n_modes=None)
vectors, values = anm.getEigvecs(), anm.getEigvals()
response = (vectors / values) @ vectors.T
print(nodes.numAtoms(), time.perf_counter() - wall, time.process_time() - cpu)

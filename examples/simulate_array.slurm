#!/bin/bash
# A word error rate curve as a Slurm array job: each task runs one shard, and the last step
# adds them up. Submit with:  sbatch examples/simulate_array.slurm
# then, when every task has finished:  jt65lab merge results/shard-*.json
#SBATCH --job-name=jt65-wer
#SBATCH --array=0-31
#SBATCH --cpus-per-task=4
#SBATCH --time=01:00:00
#SBATCH --output=results/slurm-%A_%a.out
set -euo pipefail

SHARDS=${SLURM_ARRAY_TASK_COUNT:-32}
mkdir -p results
# Every task runs the same simulation (same points, trials and seed); only --shard differs.
jt65lab simulate --snr -25..-20:0.25 --trials 1000000 --seed 1 \
    --threads "${SLURM_CPUS_PER_TASK:-1}" --quiet --json \
    --shard "${SLURM_ARRAY_TASK_ID}/${SHARDS}" >"results/shard-${SLURM_ARRAY_TASK_ID}.json"

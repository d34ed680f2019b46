#!/usr/bin/env bash
# The folders of src/ stay one-way layers.
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 tools/check_layers.py src

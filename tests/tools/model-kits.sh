#!/usr/bin/env bash
# The model files in data/models are what the two model kits write: rerunning them changes nothing, so an edit made to
# a kit and not rerun (or to a model file and not to its kit) shows here.
set -euo pipefail
models=$1
kits=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$models"/*.obj "$models"/*.tex "$models"/Shapes.txt "$work"/
# No byte-code cache beside the kits: a stale one once made the kit write older models.
PYTHONDONTWRITEBYTECODE=1 python3 "$kits/modelkit.py" "$work" >/dev/null
PYTHONDONTWRITEBYTECODE=1 python3 "$kits/shotkit.py" "$work" >/dev/null
diff -rq "$models" "$work"

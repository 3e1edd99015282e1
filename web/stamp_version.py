#!/usr/bin/env python3
"""Writes the build's version into the site's service worker, so that a new build is a new
cache: the hash of every file the page loads. Usage: stamp_version.py SITE"""
import hashlib
import pathlib
import sys

site = pathlib.Path(sys.argv[1])
files = sorted(p for p in site.iterdir() if p.is_file() and p.name != "sw.js")
digest = hashlib.sha256()
for p in files:
    digest.update(p.name.encode() + b"\0" + p.read_bytes())
sw = site / "sw.js"
if sw.exists():
    sw.write_text(sw.read_text().replace("@BUILD@", digest.hexdigest()[:16]))

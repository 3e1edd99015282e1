#!/usr/bin/env python3
"""The installed game: `cmake --install` into a temporary prefix, then the installed binary
run headless from another working folder.

    InstallTest.py CMAKE BUILD_DIR BUILT_BINARY APP_ID VERSION

Checks that the prefix holds the binary, the assets, the desktop entry and its icon; that
--version prints the version; that the installed game draws the same first frames as the
built one (so every asset it needs was installed) and that it reads its assets from the
prefix, not from the source tree it was built from (a changed installed sprite changes
its picture).
"""
import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile

FRAMES = 30  # the run has started and the backdrop, floors and knight are on screen


def run_game(binary, workdir, tag):
    """Runs the game headless in `workdir`; returns the screenshot's bytes and the log."""
    shot = os.path.join(workdir, tag + '.png')
    log = os.path.join(workdir, tag + '.log')
    data = os.path.join(workdir, tag + '-data')
    env = {k: v for k, v in os.environ.items() if k != 'SKYCLIMB_ASSETS'}
    done = subprocess.run([binary, '--headless', '--play', '--frames', str(FRAMES), '--data-dir', data,
                           '--log', log, '--screenshot', '%d:%s' % (FRAMES, shot)],
                          cwd=workdir, env=env, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError('%s exited with %d: %s' % (binary, done.returncode, done.stderr))
    with open(shot, 'rb') as f, open(log, encoding='utf-8') as g:
        return f.read(), g.read()


def check(cmake, build_dir, built_binary, app_id, version, tmp):
    faults = []
    prefix = os.path.join(tmp, 'prefix')
    done = subprocess.run([cmake, '--install', build_dir, '--prefix', prefix], capture_output=True, text=True)
    if done.returncode != 0:
        return ['cmake --install failed: ' + done.stdout + done.stderr]

    binary = os.path.join(prefix, 'bin', 'skyclimb')
    assets = os.path.join(prefix, 'share', 'skyclimb', 'assets')
    entry = os.path.join(prefix, 'share', 'applications', app_id + '.desktop')
    icon = os.path.join(prefix, 'share', 'icons', 'hicolor', '256x256', 'apps', app_id + '.png')
    for path in (binary, os.path.join(assets, 'Scenery', 'mountains_near.png'), os.path.join(assets, 'icon.png'), entry, icon):
        if not os.path.isfile(path):
            faults.append('not installed: ' + os.path.relpath(path, prefix))
    if faults:
        return faults

    if not re.fullmatch(r'[a-z][a-z0-9]*(\.[A-Za-z][A-Za-z0-9]*){2,}', app_id):
        faults.append('the application id %r is not a reverse-DNS name' % app_id)
    desktop = configparser.ConfigParser(interpolation=None)
    desktop.optionxform = str
    desktop.read(entry, encoding='utf-8')
    fields = desktop['Desktop Entry'] if desktop.has_section('Desktop Entry') else {}
    for key, want in (('Type', 'Application'), ('Name', 'Skyclimb'), ('Exec', 'skyclimb'), ('Icon', app_id)):
        if fields.get(key) != want:
            faults.append('desktop entry: %s=%r, want %r' % (key, fields.get(key), want))
    if 'Game' not in fields.get('Categories', '').split(';'):
        faults.append('desktop entry: Categories=%r has no Game' % fields.get('Categories'))

    shown = subprocess.run([binary, '--version'], capture_output=True, text=True, cwd=tmp)
    if shown.returncode != 0 or shown.stdout != 'skyclimb %s\n' % version:
        faults.append('--version printed %r (code %d), want %r' % (shown.stdout, shown.returncode,
                                                                  'skyclimb %s\n' % version))

    elsewhere = os.path.join(tmp, 'elsewhere')
    os.makedirs(elsewhere)
    installed_shot, installed_log = run_game(binary, elsewhere, 'installed')
    built_shot, _ = run_game(built_binary, elsewhere, 'built')
    if 'could not load' in installed_log:
        faults.append('the installed game misses assets:\n' + installed_log)
    if installed_shot != built_shot:
        faults.append('the installed game draws another frame %d than the built one' % FRAMES)

    # The installed backdrop swapped for another installed picture: only a game that reads
    # the prefix's assets draws anything different.
    shutil.copy(os.path.join(assets, 'Stage', 'killzone.png'), os.path.join(assets, 'Scenery', 'mountains_near.png'))
    changed_shot, _ = run_game(binary, elsewhere, 'changed')
    if changed_shot == installed_shot:
        faults.append('the installed game ignored a change to its installed mountains_near.png: it reads other assets')
    return faults


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    tmp = tempfile.mkdtemp(prefix='skyclimb-install-')
    try:
        faults = check(*sys.argv[1:], tmp)
    finally:
        shutil.rmtree(tmp)
    for fault in faults:
        print(fault)
    if not faults:
        print('the installed game runs with its own assets')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())

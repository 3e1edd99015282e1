#!/usr/bin/env python3
"""Wrong-way includes fail to build.

    BuildBoundaryTest.py ROOT CMAKE [CXX]

Copies ROOT's build files and sources to a temporary folder, configures the copy once (no
tests, no benchmarks, no precompiled headers), and then for each case puts one wrong-way
include at the top of one source file and builds only that file's object: the build must fail
with the include not found. Before the cases, every object the cases touch must build from the
untouched copy, so a case cannot pass because the file fails to build for any other reason.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

# (source file, the line put at its top, what it shows)
CASES = [
    ('src/platform/core/Scene.cpp', '#include "player/pcControl.h"', 'an engine module includes the game'),
    ('src/platform/physics/Rigidbody2D.cpp', '#include "platform/render/Camera.h"',
     'an engine module includes a module it does not use'),
    ('src/platform/effects/ParticleSystem.cpp', '#include "platform/app/Engine.h"',
     'an engine module includes a module above it'),
    ('src/platform/app/Engine.cpp', '#include "platform/replay/ReplayRecorder.h"',
     'the engine\'s frame includes the recordings above it'),
    ('src/platform/replay/ReplayPlayer.cpp', '#include "platform/agent/Agent.h"',
     'the recordings include the agent mode beside them'),
    ('src/run/levelManager.cpp', '#include "player/pcControl.h"', 'a game folder includes one above it'),
    ('src/enemies/DragonBoss.cpp', '#include "player/pcControl.h"',
     'a game folder includes one it does not use'),
    ('src/presentation/soundManager.cpp', '#include "run/levelManager.h"', 'the bottom game folder includes the run'),
]


def run(cmd, cwd):
    return subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def object_target(build, rel, ninja):
    """The build target of one source's object: Make names it after the source, Ninja after
    the object file, read from the compile database."""
    if not ninja:
        return rel + '.o'
    with open(os.path.join(build, 'compile_commands.json')) as f:
        for entry in json.load(f):
            if os.path.realpath(entry['file']).endswith('/' + rel):
                out = entry.get('output')
                if out is None:  # older CMake: the -o argument
                    words = entry['command'].split()
                    out = words[words.index('-o') + 1]
                return os.path.relpath(os.path.join(entry['directory'], out), build)
    return None


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    root, cmake = sys.argv[1], sys.argv[2]
    cxx = sys.argv[3] if len(sys.argv) > 3 else None
    tmp = tempfile.mkdtemp(prefix='build-boundary-')
    try:
        for name in ('CMakeLists.txt', 'cmake', 'src', 'desktop'):
            src = os.path.join(root, name)
            dst = os.path.join(tmp, name)
            (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, dst)
        os.makedirs(os.path.join(tmp, 'assets'))  # the install rules name the folder, nothing reads it
        build = os.path.join(tmp, 'build')
        ninja = shutil.which('ninja') is not None
        generator = ['-G', 'Ninja'] if ninja else ['-G', 'Unix Makefiles']
        config = [cmake, '-S', tmp, '-B', build, *generator, '-DCMAKE_BUILD_TYPE=Debug', '-DSKY_TESTS=OFF',
                  '-DSKY_BENCH=OFF', '-DSKY_FUZZ_DRIVERS=OFF', '-DSKY_PCH=OFF']
        if cxx:
            config.append('-DCMAKE_CXX_COMPILER=' + cxx)
        if shutil.which('ccache'):
            config.append('-DCMAKE_CXX_COMPILER_LAUNCHER=ccache')
        r = run(config, tmp)
        if r.returncode != 0:
            print('configuring the copy failed:\n' + r.stdout[-4000:])
            return 1
        targets = {}
        faults = []
        for rel, _, _ in CASES:
            target = object_target(build, rel, ninja)
            if target is None:
                faults.append(f'{rel}: no object of it in the build (was the file moved? update the case)')
                continue
            targets[rel] = target
            r = run([cmake, '--build', build, '--target', target], tmp)
            if r.returncode != 0:
                faults.append(f'{rel}: does not build from the untouched copy:\n{r.stdout[-3000:]}')
        if faults:
            print('\n'.join(faults))
            return 1
        for rel, line, what in CASES:
            path = os.path.join(tmp, rel)
            with open(path) as f:
                original = f.read()
            with open(path, 'w') as f:
                f.write(line + '\n' + original)
            r = run([cmake, '--build', build, '--target', targets[rel]], tmp)
            with open(path, 'w') as f:
                f.write(original)
            header = line.split('"')[1]
            if r.returncode == 0:
                faults.append(f'{rel}: built with {line} ({what})')
            elif header not in r.stdout or 'No such file' not in r.stdout:
                faults.append(f'{rel}: with {line} the build failed, but not on the include:\n{r.stdout[-3000:]}')
            else:
                print(f'ok: {what}: {rel} with {line} fails to build')
        print('\n'.join(faults) if faults else 'every wrong-way include fails to build')
        return 1 if faults else 0
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())

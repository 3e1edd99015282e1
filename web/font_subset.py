#!/usr/bin/env python3
"""Cuts the game's font to the characters it can show: printable ASCII and every other
character in the sources' and data files' text. Usage: font_subset.py FONT OUT DIR... (fontTools, python3-fonttools)"""
import pathlib
import subprocess
import sys
import tempfile


def python_with_fonttools():
    """This interpreter when it has fontTools, else Debian's (python3-fonttools)."""
    try:
        import fontTools  # noqa: F401
        return sys.executable
    except ImportError:
        return "/usr/bin/python3"


def main():
    font, out, *folders = sys.argv[1:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix in (".cpp", ".h", ".json") and path.is_file():
                chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7E)
    chars.add("\u2026")  # the ellipsis of cut lines
    pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as text:
        text.write("".join(sorted(chars)))
    subprocess.run([python_with_fonttools(), "-m", "fontTools.subset", font, f"--text-file={text.name}", f"--output-file={out}", "--layout-features=kern",
                    "--no-glyph-names", "--name-IDs=*", "--notdef-outline"], check=True)
    pathlib.Path(text.name).unlink()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes every screen template. Each module beside this one that defines
templates() contributes {path under the content root: template}; run one
module alone (python3 tools/screens/<module>.py) to write only its own.

    python3 tools/screens/make_screens.py [content root, default assets]"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from widgets import write  # noqa: E402


def modules():
    for file in sorted(os.listdir(HERE)):
        if file.endswith(".py") and file not in ("widgets.py", "make_screens.py"):
            module = importlib.import_module(file[:-3])
            if hasattr(module, "templates"):
                yield module


def write_templates(templates, root):
    for path, data in templates.items():
        write(os.path.join(root, path), data)


def default_root():
    return os.path.join(HERE, "..", "..", "assets")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else default_root()
    count = 0
    for module in modules():
        made = module.templates()
        write_templates(made, root)
        count += len(made)
    print(f"{count} screen templates")


if __name__ == "__main__":
    main()

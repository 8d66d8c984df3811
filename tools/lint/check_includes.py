#!/usr/bin/env python3
"""Fails on an include that points up the layers, closes a cycle, or reaches a system library from the wrong place."""
import graphlib
import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2] / "src"

# Lowest first. A folder may include itself and what stands before it.
LAYERS = """
    platform/foundation platform/http platform/ui platform/media platform/web platform/system
    clients networking mapping
    radio/base radio/catalogue radio/responses radio/service radio/store radio/beacons radio/audio radio/playback
    radio/session
    content/text content/model content/config content/settings content/access
    services/analytics services/alerts services/tracking services/ads services/sharing
    kit/theme kit/widgets kit/links kit/screens
    features/browser features/video features/live features/gallery features/sections features/video_index
    features/article features/home features/inbox features/search features/settings features/tutorial features/radio
    app
""".split()

PLATFORM_ONLY = re.compile(r"QtQuick|QQuick|QSG|QQml|Q\w*WebEngine|Q\w*DBus|gst/|curl/|sqlite3|plist/|unicode/")
INCLUDE = re.compile(r'^#include ([<"])(.+)[>"]', re.MULTILINE)


def layer_of(path):
    return next((layer for layer in LAYERS if path.startswith(layer + "/")), None)


def library_of(path):
    folders = (folder for folder in Path(path).parents if (SOURCE / folder / "CMakeLists.txt").exists())
    return next(folders, Path(path).parent).as_posix()


def fault_of(path, bracket, included):
    if bracket == "<":
        misplaced = PLATFORM_ONLY.match(included) and not path.startswith("platform/")
        return "only the platform layer may include this" if misplaced else None
    if included.endswith(".moc"):
        return None
    if not layer_of(included):
        return "includes are written from src/"
    if LAYERS.index(layer_of(included)) > LAYERS.index(layer_of(path)):
        return "points up the layers"
    if path.startswith("content/") and included.startswith("platform/ui/"):
        return "content has no views"
    return None


def main():
    faults, uses = [], {}
    for file in sorted(file for file in SOURCE.rglob("*") if file.suffix in (".h", ".cpp")):
        path = file.relative_to(SOURCE).as_posix()
        if not layer_of(path):
            faults.append(f"src/{path}: lies in no known layer")
            continue
        library = library_of(path)
        for bracket, included in INCLUDE.findall(file.read_text()):
            if fault := fault_of(path, bracket, included):
                faults.append(f"src/{path}: {included}: {fault}")
            elif bracket == '"' and layer_of(included) and (used := library_of(included)) != library:
                uses.setdefault(library, set()).add(used)
    try:
        graphlib.TopologicalSorter(uses).prepare()
    except graphlib.CycleError as error:
        faults.append("these folders include each other: " + " <- ".join(error.args[1]))
    return "\n".join(faults) or None


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Gathers seed documents: what a running newsroom serves, and the documents written into the tests and the newsroom."""
import json
import re
import sys
import urllib.request
from hashlib import sha1
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
STARTS = ["/xmldata/config/iphonev21", "/xmldata/feed/top-stories", "/xmldata/videos/sections",
          "/xmldata/videos/shows", "/xmldata/stations", "/xmldata/radio", "/meta/stations", "/meta/categories",
          "/ondemand/ars?type=preroll", "/xmldata/liveblog", "/ads?kind=banner", "/ads?kind=preroll", "/ads/native"]
MEDIA = re.compile(r"\.(png|jpe?g|gif|webp|svg|m3u8|mp4|ts|mp3|aac|m4a|js|css)(\?|$)")
RAW_STRING = re.compile(r'R"(\w*)\((.*?)\)\1"', re.DOTALL)
MOST_DOCUMENTS = 300
SMALLEST = 24


def save(folder, kind, body):
    folder.joinpath(kind).mkdir(parents=True, exist_ok=True)
    folder.joinpath(kind, sha1(body).hexdigest()[:12]).write_bytes(body)


def markup_in(body):
    """The HTML that a JSON document carries, such as the bodies of articles."""
    try:
        stack, found = [json.loads(body)], []
    except ValueError:
        return []
    while stack:
        value = stack.pop()
        if isinstance(value, dict):
            stack += value.values()
        elif isinstance(value, list):
            stack += value
        elif isinstance(value, str) and "</" in value:
            found.append(value)
    return found


def crawl(address, folder):
    port = address.rsplit(":", 1)[1]
    link = re.compile(r"http://127\.0\.0\.1:" + port + r"[^\"'\\\s<>]*")
    queue, seen = [address + start for start in STARTS], set()
    while queue and len(seen) < MOST_DOCUMENTS:
        url = queue.pop(0)
        if url in seen or MEDIA.search(url):
            continue
        seen.add(url)
        try:
            with urllib.request.urlopen(url, timeout=5) as answer:
                body = answer.read(1 << 20)
        except OSError:
            continue
        save(folder, "served", body)
        for html in markup_in(body):
            save(folder, "bodies", html.encode())
        queue += [found.replace("&amp;", "&") for found in link.findall(body.decode("utf-8", "replace"))]
    return len(seen)


def written(folder):
    count = 0
    for source in [*ROOT.joinpath("tests").rglob("*.cpp"), *ROOT.joinpath("tools/newsroom").rglob("*.cpp")]:
        for _, text in RAW_STRING.findall(source.read_text(errors="replace")):
            if len(text) >= SMALLEST:
                save(folder, "written", text.encode())
                count += 1
    return count


def main():
    address, folder = sys.argv[1], Path(sys.argv[2])
    print(f"{crawl(address, folder)} documents served, {written(folder)} written", file=sys.stderr)


if __name__ == "__main__":
    main()

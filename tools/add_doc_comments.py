#!/usr/bin/env python3
"""Copies a tree of Pascal units and adds a documentation comment after the
unit header and after every interface declaration, so that the help of a
real library can be written and compared between two versions of the
program.

    add_doc_comments.py SOURCE DEST [--ext pas,pp,inc] [--opener '{*']

Every file with one of the extensions is copied from SOURCE to the same
relative path under DEST (other files are not copied). In a unit, from its
header up to the "implementation" keyword, a line "{* documented. }" is put
after every line whose code ends with ";" outside parentheses, and after
every line that opens a class, object, interface or record body. Lines are
only added where the line ends in code (never inside a comment or a
string), and not where a documentation comment already follows. Include
files (".inc") are treated as if their first line were inside a unit.
Bytes are kept as they are (the text is read and written as Latin-1).
"""

import argparse
import os
import re
import sys

STRUCTURE_HEADER = re.compile(
    r"=\s*(?:packed\s+|bitpacked\s+)?"
    r"(?:class|object|record|interface|dispinterface|objcclass|objcprotocol|cppclass)\b",
    re.IGNORECASE)
WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


class LineScanner:
    """Keeps the comment state across lines and reports, per line, the code
    that is left once comments and strings are removed."""

    def __init__(self):
        self.state = "code"  # "code", "brace" or "paren"

    def code_of(self, line):
        out = []
        i = 0
        n = len(line)
        while i < n:
            if self.state == "brace":
                end = line.find("}", i)
                if end < 0:
                    return "".join(out)
                i = end + 1
                self.state = "code"
                out.append(" ")
                continue
            if self.state == "paren":
                end = line.find("*)", i)
                if end < 0:
                    return "".join(out)
                i = end + 2
                self.state = "code"
                out.append(" ")
                continue
            ch = line[i]
            if ch == "'":
                end = i + 1
                while end < n:
                    if line[end] == "'":
                        if end + 1 < n and line[end + 1] == "'":
                            end += 2
                            continue
                        break
                    end += 1
                out.append("''")
                i = end + 1
            elif line.startswith("//", i):
                return "".join(out)
            elif ch == "{":
                self.state = "brace"
                i += 1
            elif line.startswith("(*", i):
                self.state = "paren"
                i += 2
            else:
                out.append(ch)
                i += 1
        return "".join(out)


def annotate(lines, is_include, opener):
    scanner = LineScanner()
    result = []
    in_interface = is_include
    finished = False
    depth = 0
    for index, line in enumerate(lines):
        result.append(line)
        if finished:
            continue
        code = scanner.code_of(line)
        words = [w.lower() for w in WORD.findall(code)]
        if not in_interface:
            if words[:1] == ["unit"]:
                in_interface = True
            else:
                continue
        if "implementation" in words:
            finished = True
            continue
        for ch in code:
            if ch in "([":
                depth += 1
            elif ch in ")]" and depth > 0:
                depth -= 1
        if scanner.state != "code":
            continue
        stripped = code.strip()
        if not stripped:
            continue
        wanted = (stripped.endswith(";") and depth == 0) or (
            STRUCTURE_HEADER.search(stripped) and not stripped.endswith(";"))
        if not wanted:
            continue
        following = next((l for l in lines[index + 1:] if l.strip()), "")
        if following.strip().startswith(opener):
            continue
        indent = line[:len(line) - len(line.lstrip())]
        result.append(indent + opener + " documented. }")
    return result


def split_lines(text):
    lines = re.split(r"\r\n|\r|\n", text)
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("dest")
    parser.add_argument("--ext", default="pas,pp,inc")
    parser.add_argument("--opener", default="{*")
    args = parser.parse_args()
    extensions = tuple("." + e.strip().lower() for e in args.ext.split(",") if e.strip())
    count = 0
    for root, dirs, files in os.walk(args.source):
        dirs.sort()
        for name in sorted(files):
            if not name.lower().endswith(extensions):
                continue
            source = os.path.join(root, name)
            target = os.path.join(args.dest, os.path.relpath(source, args.source))
            with open(source, encoding="latin-1", newline="") as f:
                text = f.read()
            lines = annotate(split_lines(text), name.lower().endswith(".inc"), args.opener)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="latin-1", newline="") as f:
                f.write("\r\n".join(lines) + "\r\n")
            count += 1
    print(f"{count} files written to {args.dest}", file=sys.stderr)


if __name__ == "__main__":
    main()

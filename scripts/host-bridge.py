#!/usr/bin/python3
"""Runs host programs for the Windows test suites under Wine, which cannot
start a Linux program themselves (tests/support/hostcommand.h): the
independent readers and writers of spreadsheet files and poppler's PDF tools,
on files the Windows build wrote.

Listens on loopback, prints "PORT TOKEN" on its first line, then answers each
connection's one line of JSON {token, program, arguments, input (base64)}
with {finished, exitCode, stdout, stderr (base64)} or {refused}. Only the
programs below run: Debian's python3 with a script of the project's tests,
pdftotext, pdfinfo, pdftohtml and xmllint.
"""
import base64
import json
import os
import secrets
import socketserver
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
TESTS = os.path.join(ROOT, "tests") + os.sep
TOKEN = secrets.token_hex(16)
TIMEOUT_S = 60


def command_of(program, arguments):
    """The command line to run, or None when the program is not allowed."""
    if program == "/usr/bin/python3":
        script = os.path.realpath(arguments[0]) if arguments else ""
        if script.startswith(TESTS) and script.endswith(".py") and os.path.isfile(script):
            return ["/usr/bin/python3", script] + arguments[1:]
        return None
    if program in ("pdftotext", "pdfinfo", "pdftohtml", "xmllint"):
        return ["/usr/bin/" + program] + arguments
    return None


def answer(request):
    if not secrets.compare_digest(str(request.get("token", "")), TOKEN):
        return {"refused": "wrong token"}
    arguments = [str(argument) for argument in request.get("arguments", [])]
    command = command_of(request.get("program", ""), arguments)
    if command is None:
        return {"refused": "not an allowed host command: %s %s" % (request.get("program"), " ".join(arguments[:1]))}
    try:
        done = subprocess.run(command, input=base64.b64decode(request.get("input", "")),
                              capture_output=True, timeout=TIMEOUT_S)
        finished, code, out, err = done.returncode >= 0, done.returncode, done.stdout, done.stderr
    except subprocess.TimeoutExpired as expired:
        finished, code, out, err = False, -1, expired.stdout or b"", (expired.stderr or b"") + b"\ntimed out"
    except OSError as error:
        finished, code, out, err = False, -1, b"", str(error).encode()
    return {"finished": finished, "exitCode": code,
            "stdout": base64.b64encode(out).decode(), "stderr": base64.b64encode(err).decode()}


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        try:
            request = json.loads(self.rfile.readline())
        except ValueError:
            reply = {"refused": "not a JSON request"}
        else:
            reply = answer(request) if isinstance(request, dict) else {"refused": "not a JSON object"}
        self.wfile.write(json.dumps(reply).encode() + b"\n")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True


with Server(("127.0.0.1", 0), Handler) as server:
    print(server.server_address[1], TOKEN, flush=True)
    sys.stdout.close()
    server.serve_forever()

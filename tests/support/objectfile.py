#!/usr/bin/env python3
"""Reads and writes the game's encrypted object files without the game's code: PBKDF2-HMAC-SHA1
(1000 iterations, 32 bytes) from hashlib, AES-256-CBC without padding from the openssl command,
Base64 and the binary string record by hand.

  objectfile.py decode FILE PASSWORD SALT IV        prints the JSON text
  objectfile.py encode JSON_TEXT PASSWORD SALT IV OUT
"""
import base64
import hashlib
import struct
import subprocess
import sys

HEADER = b"\x00" + struct.pack("<iiii", 1, -1, 1, 0)


def aes(decrypt, password, salt, iv, data):
    key = hashlib.pbkdf2_hmac("sha1", password.encode("utf-8"), salt.encode("ascii"), 1000, 32)
    args = ["openssl", "enc", "-aes-256-cbc", "-nopad", "-K", key.hex(), "-iv", iv.encode("ascii").hex()]
    if decrypt:
        args.append("-d")
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, check=True).stdout


def read_record(data):
    if data[:17] != HEADER or data[17] != 6 or struct.unpack("<i", data[18:22])[0] != 1:
        raise ValueError("not a string record stream")
    length, shift, pos = 0, 0, 22
    while True:
        b = data[pos]
        pos += 1
        length |= (b & 0x7F) << shift
        shift += 7
        if not b & 0x80:
            break
    text = data[pos:pos + length]
    if len(text) != length or data[pos + length:] != b"\x0b":
        raise ValueError("bad string length or message end")
    return text.decode("utf-8")


def write_record(text):
    raw = text.encode("utf-8")
    n, prefix = len(raw), b""
    while True:
        if n < 0x80:
            prefix += bytes([n])
            break
        prefix += bytes([(n & 0x7F) | 0x80])
        n >>= 7
    return HEADER + b"\x06" + struct.pack("<i", 1) + prefix + raw + b"\x0b"


def decode(data, password, salt, iv):
    cipher = base64.b64decode(read_record(data), validate=True)
    return aes(True, password, salt, iv, cipher).rstrip(b"\x00").decode("utf-8")


def encode(json_text, password, salt, iv):
    raw = json_text.encode("utf-8")
    raw += b"\x00" * (-len(raw) % 16)
    return write_record(base64.b64encode(aes(False, password, salt, iv, raw)).decode("ascii"))


if __name__ == "__main__":
    if len(sys.argv) == 6 and sys.argv[1] == "decode":
        with open(sys.argv[2], "rb") as f:
            print(decode(f.read(), *sys.argv[3:6]))
    elif len(sys.argv) == 7 and sys.argv[1] == "encode":
        with open(sys.argv[6], "wb") as f:
            f.write(encode(*sys.argv[2:6]))
    else:
        sys.exit(__doc__)

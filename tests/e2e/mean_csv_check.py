#!/usr/bin/env python3
"""Reads a mean-value CSV file the way a CSV reader does and prints what it finds as JSON.

usage: mean_csv_check.py FILE SEPARATOR [--spreadsheet WORK_FOLDER]

Prints {"station": line 1, "rows": every further line split into its fields}. With
--spreadsheet, the file also goes through the headless CSV import of a spreadsheet program
(soffice) and back out with tabs; "sheet" then holds the number of fields of each row it found
from line 2 on. Exit status 3 when soffice is not installed.
"""
import csv
import json
import os
import shutil
import subprocess
import sys


def read_rows(path, separator):
    with open(path, newline="", encoding="cp1252") as f:
        station = f.readline().rstrip("\r\n")
        rows = list(csv.reader(f, delimiter=separator, quotechar='"', strict=True))
    return station, rows


def sheet_shape(path, separator, work):
    soffice = shutil.which("soffice")
    if soffice is None:
        sys.exit(3)
    # Filter options: field separator, text delimiter, character set (1252), first line, then
    # every column as text, so that nothing is read as a number or a date.
    columns = "/".join(f"{i}/2" for i in range(1, 200))
    infilter = f"CSV:{ord(separator)},34,1,1,{columns}"
    subprocess.run(
        [soffice, f"-env:UserInstallation=file://{work}/profile", "--headless",
         f"--infilter={infilter}", "--convert-to", "csv:Text - txt - csv (StarCalc):9,34,76",
         "--outdir", work, path],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    out = os.path.join(work, os.path.splitext(os.path.basename(path))[0] + ".csv")
    with open(out, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter="\t", quotechar='"'))
    return [len(row) for row in rows[1:]]


def main():
    path, separator = sys.argv[1], sys.argv[2]
    station, rows = read_rows(path, separator)
    result = {"station": station, "rows": rows}
    if len(sys.argv) > 4 and sys.argv[3] == "--spreadsheet":
        result["sheet"] = sheet_shape(path, separator, sys.argv[4])
    print(json.dumps(result))


if __name__ == "__main__":
    main()

"""The build backend of ``pip install .``: CMake builds the module for the interpreter that runs
pip, and the wheel is written with the standard library alone, so that an install needs no
package from an index (``pip install --no-build-isolation --no-index .`` works offline).

Needs CMake, Ninja or Make, a C++20 compiler, pybind11 (Debian pybind11-dev), the interpreter's
headers and NumPy importable by that interpreter. The build folder is build-wheel/TAG in the
source tree, kept between installs so that the next one builds only what changed;
``config_settings={"build-dir": PATH}`` (pip: ``-C build-dir=PATH``) picks another.
"""

from __future__ import annotations

import base64
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import sysconfig
import tarfile
import zipfile
from pathlib import Path
from typing import Dict, List, Optional

ROOT = Path(__file__).resolve().parents[2]
NAME = "jt65chain"
SUMMARY = ("The JT65 message coding chain: source coding, the (63,12) Reed-Solomon code, "
           "interleaver, Gray code, soft-decision receiver and simulations")


def _version() -> str:
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"project\(jt65chain VERSION ([0-9.]+)", text)
    if not found:
        raise RuntimeError("CMakeLists.txt names no project version")
    return found.group(1)


def _tag() -> str:
    python = f"cp{sys.version_info.major}{sys.version_info.minor}"
    platform = re.sub(r"[-.]", "_", sysconfig.get_platform())
    return f"{python}-{python}-{platform}"


def _dist_info() -> str:
    return f"{NAME}-{_version()}.dist-info"


def _metadata() -> str:
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    return (f"Metadata-Version: 2.1\nName: {NAME}\nVersion: {_version()}\nSummary: {SUMMARY}\n"
            "License: MIT\nRequires-Python: >=3.9\nRequires-Dist: numpy\n"
            "Description-Content-Type: text/markdown\n\n" + readme)


def _wheel_file() -> str:
    return (f"Wheel-Version: 1.0\nGenerator: {NAME}_build\nRoot-Is-Purelib: false\n"
            f"Tag: {_tag()}\n")


def get_requires_for_build_wheel(config_settings: Optional[Dict] = None) -> List[str]:
    return []


def get_requires_for_build_sdist(config_settings: Optional[Dict] = None) -> List[str]:
    return []


def prepare_metadata_for_build_wheel(metadata_directory: str,
                                     config_settings: Optional[Dict] = None) -> str:
    folder = Path(metadata_directory) / _dist_info()
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "METADATA").write_text(_metadata(), encoding="utf-8")
    (folder / "WHEEL").write_text(_wheel_file(), encoding="utf-8")
    return folder.name


def _build_module(config_settings: Optional[Dict]) -> Path:
    """Builds the module with CMake; returns the package folder it lays out."""
    settings = config_settings or {}
    build = Path(settings.get("build-dir") or ROOT / "build-wheel" / _tag()).resolve()
    configure = [
        "cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
        "-DJT65_BUILD_TESTS=OFF", "-DJT65_WERROR=OFF", "-DJT65_BUILD_PYTHON=ON",
        f"-DPython_EXECUTABLE={sys.executable}",
    ]
    if shutil.which("ninja") and not (build / "CMakeCache.txt").exists():
        configure += ["-G", "Ninja"]
    jobs = str(os.cpu_count() or 2)
    for command in (configure,
                    ["cmake", "--build", str(build), "--target", "jt65_python", "-j", jobs]):
        print("jt65chain_build:", " ".join(command), file=sys.stderr, flush=True)
        subprocess.run(command, check=True, stdout=sys.stderr)
    return build / "python" / NAME


def _record_line(name: str, data: bytes) -> str:
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def build_wheel(wheel_directory: str, config_settings: Optional[Dict] = None,
                metadata_directory: Optional[str] = None) -> str:
    package = _build_module(config_settings)
    files: Dict[str, bytes] = {}
    for path in sorted(package.iterdir()):
        if path.is_file() and (path.suffix in (".py", ".pyi", ".so") or path.name == "py.typed"):
            files[f"{NAME}/{path.name}"] = path.read_bytes()
    if not any(name.endswith(".so") for name in files):
        raise RuntimeError(f"the build left no compiled module in {package}")
    info = _dist_info()
    files[f"{info}/METADATA"] = _metadata().encode()
    files[f"{info}/WHEEL"] = _wheel_file().encode()
    files[f"{info}/licenses/LICENSE"] = (ROOT / "LICENSE").read_bytes()
    record = [_record_line(name, data) for name, data in files.items()]
    record.append(f"{info}/RECORD,,")
    files[f"{info}/RECORD"] = ("\n".join(record) + "\n").encode()

    wheel = f"{NAME}-{_version()}-{_tag()}.whl"
    with zipfile.ZipFile(Path(wheel_directory) / wheel, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in files.items():
            archive.writestr(name, data)
    return wheel


def build_sdist(sdist_directory: str, config_settings: Optional[Dict] = None) -> str:
    """The tracked files of the source tree (git ls-files), as a .tar.gz."""
    listed = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True,
                            capture_output=True).stdout.decode().split("\0")
    base = f"{NAME}-{_version()}"
    name = f"{base}.tar.gz"
    with tarfile.open(Path(sdist_directory) / name, "w:gz") as archive:
        for file in filter(None, listed):
            archive.add(ROOT / file, arcname=f"{base}/{file}", recursive=False)
        pkg_info = f"{base}/PKG-INFO"
        data = _metadata().encode()
        entry = tarfile.TarInfo(pkg_info)
        entry.size = len(data)

        archive.addfile(entry, io.BytesIO(data))
    return name

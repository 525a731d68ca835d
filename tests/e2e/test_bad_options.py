"""Option values the program cannot work with end it at once with exit code 2
and one line saying why, before it writes anything; the values at the edges
of what it accepts start it; the help and these lines are in the language
asked for."""
import os
import shutil
import signal
import subprocess
import tempfile
import time

from harness import run


class Folder:
    """A temporary working folder with the program's home and runtime folders
    inside it, removed afterwards."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="emberlord-options-")
        runtime = os.path.join(self.path, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime, LANGUAGE="en",
                        HOME=os.path.join(self.path, "home"))
        self.env.pop("DISPLAY", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.work = os.path.join(self.path, "work")
        os.makedirs(self.work)
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)


def start(binary, folder, args):
    return subprocess.Popen(
        [binary, "--config", os.path.join(folder.path, "none.ini"), *args], cwd=folder.work,
        env=folder.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def test_refused_values_exit_2_with_one_line_and_write_nothing(binary):
    cases = [
        ["--time-scale", value] for value in
        ["inf", "-inf", "nan", "1e308", "1e-7", "0.009", "10001", "0", "-1", "abc", ""]
    ] + [["--data-dir", ""]]
    wrong = []
    for args in cases:
        with Folder() as folder:
            data = ["--data-dir", os.path.join(folder.path, "data")] if args[0] != "--data-dir" else []
            proc = start(binary, folder, [*data, *args])
            try:
                out, err = proc.communicate(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.communicate()
                wrong.append(f"{args} was accepted: the program kept running")
                continue
            lines = err.strip().splitlines()
            if proc.returncode != 2 or len(lines) != 1 or args[0] not in lines[0]:
                wrong.append(f"{args}: exit {proc.returncode}, {err!r}")
            if os.listdir(folder.work) or os.path.exists(os.path.join(folder.path, "data")):
                wrong.append(f"{args} wrote {os.listdir(folder.work)} or the data folder")
    assert not wrong, "\n".join(wrong)

def test_the_edges_of_the_time_scale_start_the_program(binary):
    for value in ["0.01", "10000"]:
        with Folder() as folder:
            proc = start(binary, folder,
                         ["--data-dir", os.path.join(folder.path, "data"), "--time-scale", value])
            try:
                # Started: still running once the records' folder is locked.
                deadline = time.monotonic() + 10
                while (not os.path.exists(os.path.join(folder.path, "data", "emberlord.lock"))
                       and proc.poll() is None and time.monotonic() < deadline):
                    time.sleep(0.05)
                time.sleep(0.5)
                assert proc.poll() is None, f"--time-scale {value} ended: {proc.communicate()}"
            finally:
                if proc.poll() is None:
                    proc.send_signal(signal.SIGTERM)
                    try:
                        proc.communicate(timeout=5)
                    except subprocess.TimeoutExpired:
                        proc.kill()
                        proc.communicate()


def test_the_help_and_the_errors_speak_the_chosen_language(binary):
    # (arguments, LANGUAGE, exit code, what standard error or output says)
    cases = [
        (["--help"], "de", 0, "Aufruf: emberlord [Optionen]"),
        (["--help", "--language", "de"], "en", 0, "--language <CODE>"),
        (["--language=de", "--time-scale", "0"], "en", 2,
         "emberlord: --time-scale braucht eine Zahl von 0.01 bis 10000, nicht „0“"),
        (["--bogus"], "de_AT:de", 2, "emberlord: Unbekannte Option „bogus“."),
        (["--bogus"], "fr", 2, "emberlord: Unknown option 'bogus'."),
        # A language with no translation is said once, and the rest is English.
        (["--language", "fr", "--time-scale", "0"], "de", 2,
         "emberlord: there is no translation for --language fr; showing English\n"
         "emberlord: --time-scale needs a number from 0.01 to 10000, not \"0\""),
    ]
    wrong = []
    for args, language, code, says in cases:
        with Folder() as folder:
            folder.env["LANGUAGE"] = language
            proc = start(binary, folder, ["--data-dir", os.path.join(folder.path, "data"), *args])
            out, err = proc.communicate(timeout=10)
            if proc.returncode != code or says not in out + err:
                wrong.append(f"{args} LANGUAGE={language}: exit {proc.returncode}, {out + err!r}")
    assert not wrong, "\n".join(wrong)


if __name__ == "__main__":
    run([test_refused_values_exit_2_with_one_line_and_write_nothing,
         test_the_edges_of_the_time_scale_start_the_program,
         test_the_help_and_the_errors_speak_the_chosen_language])

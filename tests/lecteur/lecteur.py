"""What orca says, step by step: a driver's side of lecteur.sh's session.

A driver types as a person does (xdotool: a modifier held down while the key
is pressed and released) and reads the words orca spoke since the step began
from orca's debug log (its "SPEECH OUTPUT: '...'" lines). A step ends once
orca has seen the keys typed and has then been quiet (no word spoken, no
event being processed) for a while, or as soon as the words it waits for
are spoken and orca is quiet after them. Every step goes into a transcript.

Environment (set by lecteur.sh): LECTEUR_JOURNAL, orca's debug log;
LECTEUR_DOSSIER, the session's temporary folder."""

import os
import re
import subprocess
import sys
import time

JOURNAL = os.environ["LECTEUR_JOURNAL"]
DOSSIER = os.environ["LECTEUR_DOSSIER"]

# "HH:MM:SS.ffffff - SPEECH OUTPUT: 'words'" then the voice orca used; a
# line break in the words continues on lines indented by 18 spaces.
_PAROLE = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:\{.*\}|None)?\s*$", re.S)
_SUITE = " " * 18
_TOUCHE_VUE = re.compile(r"^vvvvv PROCESS ATSPI_KEY_RELEASED_EVENT: '(.*)' \(\d+\) vvvvv$")
_DEBUT_EVENEMENT = "vvvvv PROCESS OBJECT EVENT"
_FIN_EVENEMENT = "^^^^^ PROCESS OBJECT EVENT"

# How long orca must stay quiet for a step to end, and the longest a step
# waits for the words it expects.
CALME = float(os.environ.get("LECTEUR_CALME", "0.8"))
DELAI = 20.0


class Echec(Exception):
    pass


class Lecteur:
    def __init__(self, nom):
        self.nom = nom
        self.lignes = []
        self._reste = b""
        self._position = 0
        self.transcription = []
        self._activite = time.monotonic()

    # orca's log

    def _lire(self):
        """Reads what orca wrote since the last call; notes when it last did
        something (spoke, or began or ended processing an event)."""
        with open(JOURNAL, "rb") as f:
            f.seek(self._position)
            nouveau = f.read()
            self._position = f.tell()
        if not nouveau:
            return
        lignes = (self._reste + nouveau).split(b"\n")
        self._reste = lignes.pop()
        lignes = [ligne.decode("utf-8", errors="replace") for ligne in lignes]
        for ligne in lignes:
            if "SPEECH OUTPUT: " in ligne or ligne.startswith(("vvvvv", "^^^^^")):
                self._activite = time.monotonic()
        self.lignes.extend(lignes)

    def marque(self):
        self._lire()
        return len(self.lignes)

    def paroles(self, depuis):
        """The words orca spoke since the mark, one string an utterance."""
        self._lire()
        paroles = []
        i = depuis
        while i < len(self.lignes):
            ligne = self.lignes[i]
            i += 1
            if " - SPEECH OUTPUT: '" not in ligne:
                continue
            while i < len(self.lignes) and self.lignes[i].startswith(_SUITE) and \
                    not _PAROLE.match(ligne):
                ligne += "\n" + self.lignes[i][len(_SUITE):]
                i += 1
            m = _PAROLE.match(ligne)
            paroles.append(m.group(1) if m else ligne.split(" - SPEECH OUTPUT: ", 1)[1])
        return paroles

    def _touches_vues(self, depuis):
        self._lire()
        return [m.group(1) for m in map(_TOUCHE_VUE.match, self.lignes[depuis:]) if m]

    def _occupe(self, depuis):
        """Whether orca is in the middle of an event."""
        debuts = fins = 0
        for ligne in self.lignes[depuis:]:
            if ligne.startswith(_DEBUT_EVENEMENT):
                debuts += 1
            elif ligne.startswith(_FIN_EVENEMENT):
                fins += 1
        return debuts > fins

    def attendre(self, condition, delai, message):
        fin = time.monotonic() + delai
        while True:
            self._lire()
            if condition():
                return
            if time.monotonic() > fin:
                raise Echec(message)
            time.sleep(0.05)

    def attendre_si(self, condition, delai):
        """Whether the condition comes to hold within `delai` seconds."""
        try:
            self.attendre(condition, delai, "")
            return True
        except Echec:
            return False

    def attendre_calme(self, depuis, calme=CALME, delai=DELAI):
        """Until orca has neither spoken nor processed an event for `calme`
        seconds (at most `delai` seconds)."""
        fin = time.monotonic() + delai
        self._activite = max(self._activite, time.monotonic())
        while time.monotonic() < fin:
            self._lire()
            if not self._occupe(depuis) and time.monotonic() - self._activite >= calme:
                return True
            time.sleep(0.05)
        return False

    def attendre_paroles(self, depuis, motif, delai=DELAI):
        """Until orca has said words matching the regular expression."""
        cherche = re.compile(motif)
        self.attendre(lambda: any(cherche.search(p) for p in self.paroles(depuis)), delai,
                      f"orca never said /{motif}/; it said: {self.paroles(depuis)}")

    # the keyboard

    def taper(self, touches):
        """Types keys as a person does: "ctrl+equal" holds Ctrl down while
        = is pressed and released."""
        for t in touches:
            *modificateurs, cle = t.split("+")
            for m in modificateurs:
                subprocess.run(["xdotool", "keydown", m], check=True)
            subprocess.run(["xdotool", "key", cle], check=True)
            for m in reversed(modificateurs):
                subprocess.run(["xdotool", "keyup", m], check=True)

    def etape(self, titre, touches=(), attendu=None, calme=CALME, interdit=None):
        """Types the keys, waits for orca to see the last one (orca hears the
        keys the focused program's bridge passes on: a key a shortcut takes
        may never reach it), and for the words expected (a regular
        expression, or a list of them, each said in some utterance), then
        for quiet; notes the words spoken in the transcript and returns them.
        Fails when words matching `interdit` were said."""
        depuis = self.marque()
        vue = True
        if touches:
            self.taper(touches)
            noms = _noms_orca(touches[-1])
            vue = self.attendre_si(lambda: any(n in noms for n in self._touches_vues(depuis)), 5)
        for motif in [attendu] if isinstance(attendu, str) else attendu or []:
            try:
                self.attendre_paroles(depuis, motif)
            except Echec as e:
                self.transcription.append((titre, list(touches), self.paroles(depuis), [str(e)]))
                self.afficher(self.transcription[-1])
                raise Echec(f"{titre}: {e}") from None
        calme_atteint = self.attendre_calme(depuis, calme)
        paroles = self.paroles(depuis)
        if interdit and any(re.search(interdit, p) for p in paroles):
            raise Echec(f"{titre}: orca said /{interdit}/: {paroles}")
        notes = []
        if not vue:
            notes.append("orca's log shows no release of " + touches[-1])
        if not calme_atteint:
            notes.append("orca was still busy when the step ended")
        self.transcription.append((titre, list(touches), paroles, notes))
        self.afficher(self.transcription[-1])
        return paroles

    def observer(self, titre, secondes):
        """Nothing typed for this many seconds: notes what orca says."""
        depuis = self.marque()
        fin = time.monotonic() + secondes
        while time.monotonic() < fin:
            time.sleep(0.1)
        paroles = self.paroles(depuis)
        self.transcription.append((titre, [], paroles, []))
        self.afficher(self.transcription[-1])
        return paroles

    # the transcript

    @staticmethod
    def _lignes_etape(etape):
        titre, touches, paroles, notes = etape
        yield f"{titre}" + (f"  [{' '.join(touches)}]" if touches else "")
        for p in paroles:
            yield "    « " + p.replace("\n", "\n      ") + " »"
        if not paroles:
            yield "    (nothing)"
        for note in notes:
            yield f"    ({note})"

    def afficher(self, etape):
        for ligne in self._lignes_etape(etape):
            print(f"{self.nom}: {ligne}")
        sys.stdout.flush()

    def ecrire(self, chemin, entete):
        """Writes the transcript whole (a temporary file renamed)."""
        temporaire = chemin + ".nouveau"
        with open(temporaire, "w", encoding="utf-8") as f:
            f.write(entete + "\n\n")
            for etape in self.transcription:
                for ligne in self._lignes_etape(etape):
                    f.write(ligne + "\n")
            f.flush()
            os.fsync(f.fileno())
        os.replace(temporaire, chemin)


# The names orca's log gives the keys of a key xdotool types by its keysym:
# the key's own symbol on the US layout (Shift+= for +), Backtab for Shift+Tab,
# and its modifiers', which it sees released after it.
_NOMS_ORCA = {"plus": "=", "equal": "=", "minus": "-", "Prior": "Page_Up", "Next": "Page_Down"}
_MODIFICATEURS = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L"}


def _noms_orca(touche):
    *modificateurs, cle = touche.split("+")
    if cle == "Tab" and "shift" in modificateurs:
        cle = "Backtab"
    return [_NOMS_ORCA.get(cle, cle)] + [_MODIFICATEURS.get(m, m) for m in modificateurs]


def version_orca():
    try:
        version = subprocess.run(["orca", "--version"], capture_output=True, text=True,
                                 timeout=30).stdout.strip()
    except (OSError, subprocess.TimeoutExpired):
        version = ""
    return "orca " + version.removeprefix("orca ").strip()


def principal(fonction):
    """Runs a driver: a failure of the session or of a check prints what was
    seen and ends with status 1."""
    try:
        fonction()
    except Echec as e:
        print(f"lecteur: FAILED: {e}")
        print("lecteur: the last events orca handled:")
        with open(JOURNAL, encoding="utf-8", errors="replace") as f:
            evenements = [ligne.rstrip() for ligne in f if " - EVENT MANAGER: " in ligne and " for " in ligne]
        for ligne in evenements[-15:]:
            print("  " + ligne[:200])
        sys.exit(1)

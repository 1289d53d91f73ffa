"""The desktop window (vorlane) with orca, as a keyboard user goes through it:
the show's keys on the scene and on a bar, the bars, Tab and Shift+Tab, the
Afficher menu walked and used, the About box, and a running show with
nothing typed. Checks the words orca speaks at each step (the show's
announcements, the check and radio items with their state, the bars' names
and values, the scene back after Shift+Tab from the first button, no scene
spoken before a control the focus comes back to, silence while the show
runs) and writes them all into a transcript.

Run by lecteur.sh: python3 fenetre.py VORLANE TRANSCRIPT"""

import os
import subprocess
import sys
import time

import lecteur
from lecteur import Echec

PROGRAMME, TRANSCRIPTION = sys.argv[1:3]


def fenetres(pid):
    """The program's visible X11 windows (its frame, and its popup menus while
    they are open). xdotool ends with an X error when a window goes away as it
    searches: it is asked again."""
    for _ in range(20):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), ""],
                           capture_output=True, text=True)
        if r.returncode in (0, 1) and "X Error" not in r.stderr:
            return set(r.stdout.split())
        time.sleep(0.05)
    raise Echec("xdotool could not list the program's windows: " + r.stderr.strip())


def principal():
    l = lecteur.Lecteur("lecteur_fenetre")
    debut = l.marque()
    erreurs = open(os.path.join(lecteur.DOSSIER, "vorlane.stderr"), "w")
    programme = subprocess.Popen([PROGRAMME], stderr=erreurs)
    try:
        # The harness's one check: orca follows the program and speaks.
        l.attendre_paroles(debut, r"^Vorlane - ", delai=60)
        l.attendre_calme(debut)
        l.transcription.append(("The window opens", [], l.paroles(debut), []))
        l.afficher(l.transcription[-1])
        cadre = fenetres(programme.pid)

        def menu(lettre, titre):
            """Alt+letter until a menu window shows: with orca's debug log on,
            Qt's bridge sometimes loses a key (NoReply)."""
            for essai in range(4):
                l.etape(titre + (" (typed again: the menu did not open)" if essai else ""),
                        [f"alt+{lettre}"])
                if fenetres(programme.pid) - cadre:
                    return
            raise Echec(f"Alt+{lettre} never opened its menu")

        def menus_fermes():
            if fenetres(programme.pid) - cadre:
                raise Echec("a menu is still open")

        # The show's keys, the focus on the scene: each says what it did.
        for titre, touche, dit in [("F1 (water jet), focus on the scene", "F1", "Jet d'eau"),
                                   ("F2 (volcano)", "F2", "Volcan"),
                                   ("F3 (fireworks)", "F3", "Feux d'artifice"),
                                   ("F4 (tornado)", "F4", "Tornade"),
                                   ("F9 (axes off)", "F9", "sans les axes"),
                                   ("F10 (the 3D view alone)", "F10", "Vue 3D seule"),
                                   ("F11 (four views)", "F11", "Vues 2D : 3D, XY, XZ, YZ"),
                                   ("Space (pause)", "space", "pause"),
                                   ("Space (resume)", "space", "lecture"),
                                   ("+ (faster: x2)", "plus", "vitesse x2"),
                                   ("- (back to x1)", "minus", "vitesse x1"),
                                   ("Ctrl+= (zoom x2)", "ctrl+equal", "zoom x2"),
                                   ("Ctrl+0 (zoom x1)", "ctrl+0", "zoom x1"),
                                   ("F12 (full screen)", "F12", "plein écran"),
                                   ("Escape (out of full screen)", "Escape", "fenêtre")]:
            l.etape(titre, [touche], attendu=rf"^notification {dit}\.$")

        # The Afficher menu from the keyboard, the focus on the scene: walked
        # (Choix des Vues, Afficher les axes and round again; the two views
        # in the submenu), closed a level at a time, then used.
        menu("h", "Alt+H (the Afficher menu), focus on the scene")
        l.etape("Down (Afficher les axes, unchecked by F9)", ["Down"],
                attendu=r"^Afficher les axes check box not checked\.$")
        l.etape("Down (Plein écran)", ["Down"], attendu=r"^Plein écran")
        l.etape("Up, Up (back to Choix des Vues)", ["Up", "Up"], attendu=r"^Choix des Vues")
        l.etape("Right (into Choix des Vues: Vue 3D seule)", ["Right"],
                attendu=[r"^Vue 3D seule", r"^not selected radio button"])
        l.etape("Down (Vues 2D, checked by F11)", ["Down"],
                attendu=[r"^Vues 2D", r"^selected radio button"])
        l.etape("Escape (out of the submenu)", ["Escape"])
        l.etape("Escape (the menu closes: its title)", ["Escape"])
        l.etape("Escape (back to the window)", ["Escape"], attendu=r"^La scène canvas")
        menus_fermes()
        menu("h", "Alt+H again")
        l.etape("Down (to Afficher les axes)", ["Down"])
        l.etape("Return (the axes shown again)", ["Return"], attendu=r"^notification axes affichés\.$")
        menus_fermes()
        menu("h", "Alt+H: the axes' state")
        l.etape("Down (Afficher les axes, checked)", ["Down"],
                attendu=r"^Afficher les axes check box checked\.$")
        l.etape("Up (to Choix des Vues)", ["Up"])
        l.etape("Right (into Choix des Vues)", ["Right"])
        l.etape("Return (Vue 3D seule)", ["Return"], attendu=r"^notification Vue 3D seule\.$")
        menus_fermes()

        # The About box.
        l.etape("Alt+P (the About box)", ["alt+p"], attendu=r"^A propos\. ")
        l.etape("Return (OK: the box closes)", ["Return"])

        # Tab and Shift+Tab round the scene and the controls (the four
        # buttons, the three bars); the keys of a bar; the show's keys on a
        # bar.
        for nom, dit in [("first button", r"\[F1\] Jet d'eau push button"),
                         ("second button", r"\[F2\] Volcan push button"),
                         ("third button", r"\[F3\] Feux d'artifice push button"),
                         ("fourth button", r"\[F4\] Tornade push button"),
                         ("Scroll X", r"^Scroll X slider 0"), ("Scroll Y", r"^Scroll Y slider 0"),
                         ("Scroll Z", r"^Scroll Z slider 0"), ("round to the scene", r"^La scène canvas"),
                         ("the first button again", r"\[F1\] Jet d'eau push button")]:
            l.etape(f"Tab ({nom})", ["Tab"], attendu=dit)
        l.etape("Shift+Tab (from the first button: the scene)", ["shift+Tab"],
                attendu=r"^La scène canvas")
        l.etape("Shift+Tab (Scroll Z)", ["shift+Tab"], attendu=r"^Scroll Z slider")
        l.etape("Shift+Tab", ["shift+Tab"])
        l.etape("Shift+Tab (Scroll X)", ["shift+Tab"], attendu=r"^Scroll X slider")
        for titre, touche, valeur in [("Up", "Up", "1"), ("Down", "Down", "0"),
                                      ("Page Up", "Prior", "1"), ("Home", "Home", "-25"),
                                      ("End", "End", "25")]:
            l.etape(titre + " (on the bar)", [touche], attendu=rf"^{valeur}$")
        l.etape("F2 (volcano), focus on the bar", ["F2"],
                attendu=[r"^5$", r"^notification Volcan\.$"])
        for titre, touche, dit in [("F9 (axes off)", "F9", "sans les axes"),
                                   ("Space (pause)", "space", "pause"),
                                   ("Space (resume)", "space", "lecture"),
                                   ("+ (faster: x2)", "plus", "vitesse x2"),
                                   ("- (back to x1)", "minus", "vitesse x1"),
                                   ("Ctrl+= (zoom x2)", "ctrl+equal", "zoom x2"),
                                   ("Ctrl+0 (zoom x1)", "ctrl+0", "zoom x1")]:
            l.etape(titre, [touche], attendu=rf"^notification {dit}\.$")
        menu("h", "Alt+H, focus on the bar")
        l.etape("Escape (the menu closes: its title)", ["Escape"])
        # Back to the bar, and nothing of the scene on the way.
        l.etape("Escape (back to the bar)", ["Escape"], attendu=r"^Scroll X slider 5",
                interdit=r"La scène")
        menus_fermes()

        # A running tornado, nothing typed: not a word.
        l.etape("F4 (tornado), focus on the bar", ["F4"], attendu=r"^notification Tornade\.$")
        if l.observer("10 s of the tornado, nothing typed", 10):
            raise Echec("orca spoke while the show ran: " + repr(l.transcription[-1][2]))
    finally:
        programme.terminate()
        try:
            programme.wait(30)
        except subprocess.TimeoutExpired:
            programme.kill()
            programme.wait()
    l.ecrire(TRANSCRIPTION, f"What {lecteur.version_orca()} says in vorlane's window, step by step "
             "(the keys typed in brackets; orca's key echo off)")
    erreurs.close()
    with open(erreurs.name, encoding="utf-8", errors="replace") as f:
        perdues = sum("keyEventError" in ligne for ligne in f)
    if perdues:
        print(f"lecteur_fenetre: Qt's bridge had no answer for {perdues} keys (NoReply)")
    print(f"lecteur_fenetre: transcript in {TRANSCRIPTION}")
    print("lecteur_fenetre: passed")


lecteur.principal(principal)

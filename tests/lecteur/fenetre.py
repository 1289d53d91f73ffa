"""The desktop window (vorlane) with orca, as a keyboard user goes through it:
the show's keys on the scene and on a bar, the bars, Tab and Shift+Tab, the
Afficher menu walked and used, the About box, and a running show with
nothing typed. Writes what orca says at each step into a transcript; checks
only that orca runs and speaks the window's title when it takes the focus.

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

        # The show's keys, the focus on the scene.
        for titre, touche in [("F1 (water jet), focus on the scene", "F1"),
                              ("F2 (volcano)", "F2"),
                              ("F3 (fireworks)", "F3"),
                              ("F4 (tornado)", "F4"),
                              ("F9 (axes off)", "F9"),
                              ("F10 (the 3D view alone)", "F10"),
                              ("F11 (four views)", "F11"),
                              ("Space (pause)", "space"),
                              ("Space (resume)", "space"),
                              ("+ (faster: x2)", "plus"),
                              ("- (back to x1)", "minus"),
                              ("Ctrl+= (zoom x2)", "ctrl+equal"),
                              ("Ctrl+0 (zoom x1)", "ctrl+0"),
                              ("F12 (full screen)", "F12"),
                              ("Escape (out of full screen)", "Escape")]:
            l.etape(titre, [touche])

        # The Afficher menu from the keyboard, the focus on the scene: walked
        # (Choix des Vues, Afficher les axes and round again; the two views
        # in the submenu), closed a level at a time, then used.
        menu("h", "Alt+H (the Afficher menu), focus on the scene")
        l.etape("Down (Afficher les axes, unchecked by F9)", ["Down"])
        l.etape("Down (round to Choix des Vues)", ["Down"])
        l.etape("Right (into Choix des Vues: Vue 3D seule)", ["Right"])
        l.etape("Down (Vues 2D, checked by F11)", ["Down"])
        l.etape("Escape (out of the submenu)", ["Escape"])
        l.etape("Escape (the menu closes: its title)", ["Escape"])
        l.etape("Escape (back to the window)", ["Escape"])
        menus_fermes()
        menu("h", "Alt+H again")
        l.etape("Down (to Afficher les axes)", ["Down"])
        l.etape("Return (the axes shown again)", ["Return"])
        menus_fermes()
        menu("h", "Alt+H: the axes' state")
        l.etape("Down (Afficher les axes, checked)", ["Down"])
        l.etape("Up (to Choix des Vues)", ["Up"])
        l.etape("Right (into Choix des Vues)", ["Right"])
        l.etape("Return (Vue 3D seule)", ["Return"])
        menus_fermes()

        # The About box.
        l.etape("Alt+P (the About box)", ["alt+p"])
        l.etape("Return (OK: the box closes)", ["Return"])

        # Tab and Shift+Tab through the controls (the four buttons, the three
        # bars); the keys of a bar; the show's keys on a bar.
        for nom in ["first button", "second button", "third button", "fourth button", "Scroll X",
                    "Scroll Y", "Scroll Z", "round again"]:
            l.etape(f"Tab ({nom})", ["Tab"])
        l.etape("Shift+Tab (from the first button: to the scene?)", ["shift+Tab"])
        l.etape("Shift+Tab", ["shift+Tab"])
        l.etape("Shift+Tab (to Scroll X?)", ["shift+Tab"])
        for titre, touche in [("Up", "Up"), ("Down", "Down"), ("Page Up", "Prior"),
                              ("Home", "Home"), ("End", "End")]:
            l.etape(titre + " (on the bar)", [touche])
        for titre, touche in [("F2 (volcano), focus on the bar", "F2"),
                              ("F9 (axes off)", "F9"),
                              ("Space (pause)", "space"),
                              ("Space (resume)", "space"),
                              ("+ (faster: x2)", "plus"),
                              ("- (back to x1)", "minus"),
                              ("Ctrl+= (zoom x2)", "ctrl+equal"),
                              ("Ctrl+0 (zoom x1)", "ctrl+0")]:
            l.etape(titre, [touche])
        menu("h", "Alt+H, focus on the bar")
        l.etape("Escape (the menu closes: its title)", ["Escape"])
        l.etape("Escape (back to the bar)", ["Escape"])
        menus_fermes()

        # A running tornado, nothing typed.
        l.etape("F4 (tornado), focus on the bar", ["F4"])
        l.observer("10 s of the tornado, nothing typed", 10)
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

"""The browser page (build/web/index.html) in Debian's chromium with orca, as
a keyboard user goes through it: the show's keys with nothing focused and on
a slider, Tab and Shift+Tab, the Afficher menu walked and used, the About
box, the sliders, and a running show with nothing typed. Writes what orca
says at each step into a transcript; checks only that orca runs and speaks
the page's title when it takes the focus.

Run by lecteur.sh: python3 page.py PAGE_FOLDER TRANSCRIPT. Ends as skipped
(77) when the page or chromium is not there."""

import json
import os
import subprocess
import sys

import lecteur
from lecteur import Echec

DOSSIER_PAGE, TRANSCRIPTION = sys.argv[1:3]
CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")

# Chromium on the session's screen, its accessibility on for the renderer
# too, in French (no offer to translate the page), with a profile of its
# own and nothing that reaches the network: no first-run pages, updates,
# sync, safe browsing, metrics or crash reports. --test-type drops the
# banner that warns of --no-sandbox (needed as root).
OPTIONS = [
    "--force-renderer-accessibility", "--test-type", "--lang=fr", "--no-sandbox",
    "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-default-apps",
    "--disable-extensions", "--disable-client-side-phishing-detection",
    "--disable-domain-reliability", "--disable-breakpad", "--metrics-recording-only",
    "--safebrowsing-disable-auto-update", "--password-store=basic", "--use-mock-keychain",
    "--disable-features=Translate,MediaRouter,OptimizationHints,AutofillServerCommunication",
    "--disable-search-engine-choice-screen", "--noerrdialogs", "--disable-session-crashed-bubble",
    "--allow-file-access-from-files", "--window-position=0,0", "--window-size=1400,1100",
]


def principal():
    index = os.path.join(os.path.abspath(DOSSIER_PAGE), "index.html")
    if not os.path.exists(index):
        print(f"skipped: no page at {index} (tools/web.sh makes it)")
        sys.exit(77)
    if not os.access(CHROMIUM, os.X_OK):
        print(f"skipped: no {CHROMIUM} (tools/web.sh installs chromium)")
        sys.exit(77)
    l = lecteur.Lecteur("lecteur_page")
    debut = l.marque()
    profil = os.path.join(lecteur.DOSSIER, "chromium")
    erreurs = open(os.path.join(lecteur.DOSSIER, "chromium.stderr"), "w")
    # A profile that reads French (the page's language): no offer to
    # translate it, whatever language the browser's own texts are in.
    os.makedirs(os.path.join(profil, "Default"))
    with open(os.path.join(profil, "Default", "Preferences"), "w") as f:
        json.dump({"intl": {"accept_languages": "fr-FR,fr"}, "translate": {"enabled": False}}, f)
    # Chromium on Linux takes its language from the environment, not --lang.
    environnement = dict(os.environ, LANG="fr_FR.UTF-8", LANGUAGE="fr")
    navigateur = subprocess.Popen([CHROMIUM, f"--user-data-dir={profil}"] + OPTIONS +
                                  ["file://" + index], stdout=erreurs, stderr=erreurs,
                                  env=environnement)
    try:
        # The harness's one check: orca follows the browser and speaks the
        # page's title.
        l.attendre_paroles(debut, r"Vorlane", delai=90)
        l.attendre_calme(debut)
        l.transcription.append(("The page opens", [], l.paroles(debut), []))
        l.afficher(l.transcription[-1])

        # The show's keys, nothing focused (the scene is no control).
        for titre, touche in [("F1 (water jet), nothing focused", "F1"),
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

        # The menu bar: Tab reaches it; the Afficher menu walked (every
        # item, the two views in the submenu), closed, then used.
        l.etape("Tab (the menu bar)", ["Tab"])
        l.etape("Right (Animations)", ["Right"])
        l.etape("Right (Afficher)", ["Right"])
        l.etape("Down (the menu opens)", ["Down"])
        for nom in ["Afficher les axes, unchecked by F9", "Plein écran", "Zoom avant",
                    "Zoom arrière", "Zoom x1", "round again"]:
            l.etape(f"Down ({nom})", ["Down"])
        l.etape("Right (into Choix des Vues)", ["Right"])
        l.etape("Down (Vues 2D, checked by F11)", ["Down"])
        l.etape("Escape (out of the submenu)", ["Escape"])
        l.etape("Escape (the menu closes)", ["Escape"])
        l.etape("Down (the menu opens again)", ["Down"])
        l.etape("Down (Afficher les axes)", ["Down"])
        l.etape("Return (the axes shown again)", ["Return"])
        l.etape("Down (the menu opens again)", ["Down"])
        l.etape("Down (Afficher les axes, checked)", ["Down"])
        l.etape("Escape (the menu closes)", ["Escape"])

        # The About box.
        l.etape("Right (A propos)", ["Right"])
        l.etape("Return (the About box)", ["Return"])
        l.etape("Escape (the box closes)", ["Escape"])

        # Tab and Shift+Tab through the controls (the four buttons, the
        # three sliders); the keys of a slider; the show's keys on a slider.
        l.etape("Tab (first button)", ["Tab"])
        l.etape("Shift+Tab (from the first button)", ["shift+Tab"])
        for nom in ["first button", "second button", "third button", "fourth button", "Scroll X",
                    "Scroll Y", "Scroll Z", "past the sliders"]:
            l.etape(f"Tab ({nom})", ["Tab"])
        for nom in ["Scroll Z", "Scroll Y", "Scroll X"]:
            l.etape(f"Shift+Tab ({nom})", ["shift+Tab"])
        for titre, touche in [("Up", "Up"), ("Down", "Down"), ("Page Up", "Prior"),
                              ("Home", "Home"), ("End", "End")]:
            l.etape(titre + " (on the slider)", [touche])
        for titre, touche in [("F2 (volcano), focus on the slider", "F2"),
                              ("F9 (axes off)", "F9"),
                              ("Space (pause)", "space"),
                              ("Space (resume)", "space"),
                              ("+ (faster: x2)", "plus"),
                              ("- (back to x1)", "minus"),
                              ("Ctrl+= (zoom x2)", "ctrl+equal"),
                              ("Ctrl+0 (zoom x1)", "ctrl+0")]:
            l.etape(titre, [touche])

        # A running tornado, nothing typed.
        l.etape("F4 (tornado), focus on the slider", ["F4"])
        l.observer("10 s of the tornado, nothing typed", 10)
    finally:
        navigateur.terminate()
        try:
            navigateur.wait(30)
        except subprocess.TimeoutExpired:
            navigateur.kill()
            navigateur.wait()
    version = subprocess.run([CHROMIUM, "--version"], capture_output=True, text=True).stdout.strip()
    l.ecrire(TRANSCRIPTION, f"What {lecteur.version_orca()} says on the page in {version}, step by "
             "step (the keys typed in brackets; orca's key echo off)")
    print(f"lecteur_page: transcript in {TRANSCRIPTION}")
    print("lecteur_page: passed")


lecteur.principal(principal)

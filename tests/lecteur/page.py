"""The browser page (build/web/index.html) in Debian's chromium with orca, as
a keyboard user goes through it: the show's keys with nothing focused and on
a slider, Tab and Shift+Tab, the Afficher menu walked and used, the About
box, the sliders, and a running show with nothing typed. Checks the words
orca speaks at each step (the show's announcements, the menu items named
without their glyphs and keys, the check and radio items with their state,
the sliders' names, values and steps, the scene after Shift+Tab from the
first button, silence while the show runs) and writes them all into a
transcript.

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

        # The show's keys, nothing focused: each says what it did.
        cles = [("F1 (water jet), nothing focused", "F1", "Jet d'eau"),
                ("F2 (volcano)", "F2", "Volcan"),
                ("F3 (fireworks)", "F3", "Feux d'artifice"),
                ("F4 (tornado)", "F4", "Tornade"),
                ("F9 (axes off)", "F9", "sans les axes"),
                ("F10 (the 3D view alone)", "F10", "Vue 3D seule"),
                ("F11 (four views)", "F11", "Vues 2D : 3D, XY, XZ, YZ"),
                ("Space (pause)", "space", "pause"),
                ("Space (resume)", "space", "lecture"),
                ("+ (faster: x2)", "plus", "vitesse x2"),
                ("+ (faster: x4)", "plus", "vitesse x4"),
                ("+ (already x4: said again)", "plus", "vitesse x4"),
                ("- (x2)", "minus", "vitesse x2"),
                ("- (back to x1)", "minus", "vitesse x1")]
        for titre, touche, dit in cles:
            l.etape(titre, [touche], attendu=rf"^{dit}\s*$")

        # The menu bar: Tab reaches it; the Afficher menu walked (every
        # item, named without its glyph or key, the two views in the
        # submenu), closed, then used: the axes, the zoom.
        l.etape("Tab (the menu bar)", ["Tab"], attendu=r"^Fichier")
        l.etape("Right (Animations)", ["Right"], attendu=r"^Animations")
        l.etape("Right (Afficher)", ["Right"], attendu=r"^Afficher")
        l.etape("Down (the menu opens)", ["Down"], attendu=r"^Choix des Vues collapsed")
        for nom, dit in [("Afficher les axes, unchecked by F9",
                          r"^Afficher les axes check menu item not checked\.$"),
                         ("Plein écran", r"^Plein écran\.$"), ("Zoom avant", r"^Zoom avant\.$"),
                         ("Zoom arrière", r"^Zoom arrière\.$"), ("Zoom x1", r"^Zoom x1\.$"),
                         ("round again", r"^Choix des Vues collapsed")]:
            l.etape(f"Down ({nom})", ["Down"], attendu=dit)
        l.etape("Right (into Choix des Vues)", ["Right"],
                attendu=r"^Vue 3D seule not selected radio menu item\.$")
        l.etape("Down (Vues 2D, checked by F11)", ["Down"],
                attendu=r"^Vues 2D selected radio menu item\.$")
        l.etape("Escape (out of the submenu)", ["Escape"])
        l.etape("Escape (the menu closes)", ["Escape"])
        l.etape("Down (the menu opens again)", ["Down"])
        l.etape("Down (Afficher les axes)", ["Down"])
        l.etape("Return (the axes shown again)", ["Return"], attendu=r"^axes affichés\s*$")
        l.etape("Down (the menu opens again)", ["Down"])
        l.etape("Down (Afficher les axes, checked)", ["Down"],
                attendu=r"^Afficher les axes check menu item checked\.$")
        l.etape("Down (Plein écran)", ["Down"])
        l.etape("Down (Zoom avant)", ["Down"])
        l.etape("Return (zoom x2)", ["Return"], attendu=r"^zoom x2\s*$")
        l.etape("Down (the menu opens again)", ["Down"])
        for _ in range(4):
            l.etape("Down", ["Down"])
        l.etape("Return (Zoom x1)", ["Return"], attendu=r"^zoom x1\s*$")
        l.etape("Escape (the menu closes)", ["Escape"])

        # The About box.
        l.etape("Right (Spectacle)", ["Right"], attendu=r"^Spectacle")
        l.etape("Right (A propos)", ["Right"], attendu=r"^A propos")
        l.etape("Return (the About box)", ["Return"], attendu=r"^A propos\. Vorlane")
        l.etape("Escape (the box closes)", ["Escape"], attendu=r"^A propos")

        # Tab and Shift+Tab from the menu bar round the scene and the
        # controls (the four buttons, the three sliders); the keys of a
        # slider; the show's keys on a slider; Escape back to the scene.
        l.etape("Tab (the scene)", ["Tab"], attendu=r"^La scène image")
        l.etape("Tab (first button)", ["Tab"], attendu=r"^\[F1\] Jet d'eau push button")
        l.etape("Shift+Tab (from the first button: the scene)", ["shift+Tab"],
                attendu=r"^La scène image")
        for nom, dit in [("first button", r"^\[F1\] Jet d'eau push button"),
                         ("second button", r"^\[F2\] Volcan push button"),
                         ("third button", r"^\[F3\] Feux d'artifice push button"),
                         ("fourth button", r"^\[F4\] Tornade push button"),
                         ("Scroll X", r"^Scroll X vertical slider 0")]:
            l.etape(f"Tab ({nom})", ["Tab"], attendu=dit)
        for titre, touche, valeur in [("Up", "Up", "1"), ("Down", "Down", "0"),
                                      ("Page Up", "Prior", "1"), ("Right", "Right", "2"),
                                      ("Left", "Left", "1"), ("Home", "Home", "-25"),
                                      ("End", "End", "25")]:
            l.etape(titre + " (on the slider)", [touche], attendu=rf"^{valeur}$")
        for titre, touche, dit in [("F2 (volcano), focus on the slider", "F2", "Volcan"),
                                   ("F9 (axes off)", "F9", "sans les axes"),
                                   ("Space (pause)", "space", "pause"),
                                   ("Space (resume)", "space", "lecture")]:
            l.etape(titre, [touche], attendu=rf"^{dit}\s*$")
        l.etape("Escape (back to the scene)", ["Escape"], attendu=r"^La scène image")

        # A running tornado, nothing typed: not a word.
        l.etape("F4 (tornado), focus on the scene", ["F4"], attendu=r"^Tornade\s*$")
        # Full screen and back, last: the browser's window is resized and
        # the keyboard's next Tab may go to the browser while it settles.
        for titre, touche, dit in [("F12 (full screen)", "F12", "plein écran"),
                                   ("Escape (out of full screen)", "Escape", "fenêtre")]:
            l.etape(titre, [touche], attendu=rf"^{dit}\s*$")
        if l.observer("10 s of the tornado, nothing typed", 10):
            raise Echec("orca spoke while the show ran: " + repr(l.transcription[-1][2]))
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

"""The window as a screen reader reads it (AT-SPI, through pyatspi) while
xdotool types, run by accessibilite_x11.sh on its own display and buses.

Environment: VORLANE_PID (the program), VORLANE_FENETRE (its X11 window),
VORLANE_EXAMEN (vorlane-examen, for the focus rings' pixels), VORLANE_TMP
(a folder for the screen captures)."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

PID = int(os.environ["VORLANE_PID"])
FENETRE = os.environ["VORLANE_FENETRE"]
EXAMEN = os.environ["VORLANE_EXAMEN"]
TMP = os.environ["VORLANE_TMP"]

# The focus ring's colour (app/TForm1.cpp).
BLEU_FOCUS = "1a5fb4"
# The panels that hold a caption, each followed by its number's.
LIBELLES = {0, 2, 4, 7, 9, 12, 14, 16}

contexte = GLib.MainContext.default()
evenements = []


def echec(message):
    print("accessibilite_x11: FAILED: " + message)
    sys.exit(1)


def pomper():
    while contexte.pending():
        contexte.iteration(False)


def attendre(condition, message, secondes=60):
    """Runs condition, the bus's events handled in between, until it holds.
    message is the failure's text, or a function that says what is seen then."""
    fin = time.monotonic() + secondes
    while True:
        pomper()
        try:
            if condition():
                return
        except Exception:  # an object going away while it is read
            pass
        if time.monotonic() > fin:
            if callable(message):
                try:
                    message = message()
                except Exception as e:
                    message = f"{message.__name__}: {e}"
            echec(message)
        time.sleep(0.05)


def noter(evenement):
    try:
        source = evenement.source
        index = source.getIndexInParent() if source.parent and source.parent.getRoleName() == "status bar" else -1
        evenements.append((evenement.type, source.getRoleName(), source.name, evenement.detail1, index))
    except Exception:
        pass


def touche(*touches):
    """Types keys as a person does: a modifier held down, the key pressed and
    released, then the modifier released."""
    for t in touches:
        *modificateurs, cle = t.split("+")
        for m in modificateurs:
            subprocess.run(["xdotool", "keydown", m], check=True)
        subprocess.run(["xdotool", "key", cle], check=True)
        for m in reversed(modificateurs):
            subprocess.run(["xdotool", "keyup", m], check=True)


def application():
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        a = bureau.getChildAtIndex(i)
        if a is not None and a.get_process_id() == PID:
            return a
    return None


def chercher(racine, role, nom=None):
    return pyatspi.findDescendant(
        racine, lambda o: o.getRoleName() == role and (nom is None or o.name == nom))


def etat(objet, quel):
    return objet.getState().contains(quel)


def focalise():
    """The innermost object with the focus (a menu bar holds it while one of
    its items has it)."""
    tous = pyatspi.findAllDescendants(
        app, lambda o: etat(o, pyatspi.STATE_FOCUSED) and o.getRoleName() not in ("frame", "menu bar", "popup menu"))
    return tous[-1] if tous else None


def nom_focalise():
    o = focalise()
    return None if o is None else (o.getRoleName(), o.name)


def attendre_focus(role, nom, message):
    attendre(lambda: nom_focalise() == (role, nom), lambda: message + f" (focus on {nom_focalise()})")


def pixels_de_l_anneau(objet):
    """The ring's pixels over an object's box on screen."""
    x, y, l, h = objet.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    capture = os.path.join(TMP, "ecran.png")
    subprocess.run([EXAMEN, "capture", capture], check=True, capture_output=True)
    sortie = subprocess.run([EXAMEN, "couleur", capture, BLEU_FOCUS, str(x), str(y), str(l), str(h)],
                            check=True, capture_output=True, text=True).stdout
    return int(sortie), l, h


def anneau_visible(objet, quoi):
    # A 2-pixel ring around the box: about 4 (w + h) pixels; at least half.
    def assez():
        n, l, h = pixels_de_l_anneau(objet)
        return n >= 2 * (l + h)
    attendre(assez, lambda: f"no focus ring on {quoi} ({pixels_de_l_anneau(objet)})", 30)


subprocess.run(["xdotool", "windowactivate", "--sync", FENETRE], check=True)
app = None


def trouver():
    global app
    app = application()
    return app is not None and chercher(app, "status bar") is not None


attendre(trouver, "the program is not on the accessibility bus", 60)
cadre = chercher(app, "frame")
attendre(lambda: etat(cadre, pyatspi.STATE_ACTIVE), "the window is not active")
pyatspi.Registry.registerEventListener(
    noter, "object:property-change:accessible-name", "object:state-changed:focused", "focus:",
    "object:state-changed:showing")

# The status bar: named, its 19 panels readable, its text their line.
barre_etat = chercher(app, "status bar")
if barre_etat.name != "Barre d'état":
    echec(f"the status bar is named {barre_etat.name!r}")
if barre_etat.childCount != 19:
    echec(f"the status bar has {barre_etat.childCount} panels, not 19")
panneaux = [barre_etat.getChildAtIndex(i) for i in range(19)]


def panneau(i):
    return panneaux[i].name


def ligne():
    texte = barre_etat.queryText()
    return texte.getText(0, texte.characterCount)


if [panneau(i) for i in (0, 2, 4, 7, 9, 12, 14, 16)] != [
        "X3D=", "Y3D=", "Z3D=", "X2D=", "Y2D=", "Scroll X=", "Scroll Y=", "Scroll Z="]:
    echec("the panels' captions are " + repr([p.name for p in panneaux]))
if "Scroll X= 10" not in ligne():
    echec(f"the status bar's text is {ligne()!r}")
valeur_libelle = panneaux[13].getRelationSet()
if not any(r.getRelationType() == pyatspi.RELATION_LABELLED_BY and r.getTarget(0).name == "Scroll X="
           for r in valeur_libelle):
    echec("the Scroll X value's panel is not labelled by its caption")

# The bars: sliders named as their panels, with the value the panel shows.
barres = {a: chercher(app, "slider", "Scroll " + a) for a in "XYZ"}
for a, b in barres.items():
    if b is None:
        echec(f"no slider named 'Scroll {a}'")
    if b.queryValue().currentValue != 10:
        echec(f"Scroll {a}'s value is {b.queryValue().currentValue}, its panel shows 10")
    # The value's text, where Qt's bridge hands it over (Qt 6.4's does not).
    texte = Atspi.Value.get_text(b)
    if texte is not None and texte != "10":
        echec(f"Scroll {a}'s value reads {texte!r}, its panel shows 10")

# The scene: a named canvas, described.
scene = chercher(app, "canvas", "La scène")
if scene is None:
    echec("no canvas named 'La scène'")

# The keyboard starts on the scene; Tab goes to the first button, then to
# the X bar. Up raises the value the panel shows, and the bar's with it;
# Home takes it to its least value and End to its greatest, as a slider's.
attendre_focus("canvas", "La scène", "the scene has not the focus at first")
touche("Tab")
attendre_focus("push button", "[F1] Jet d'eau", "Tab does not go to the first button")
anneau_visible(focalise(), "the focused button")
touche("Tab", "Tab", "Tab", "Tab")
attendre_focus("slider", "Scroll X", "Tab does not reach the X bar")
anneau_visible(barres["X"], "the focused bar")
touche("Up")
attendre(lambda: panneau(13) == "11" and barres["X"].queryValue().currentValue == 11,
         lambda: f"after Up: panel {panneau(13)!r}, bar {barres['X'].queryValue().currentValue}")
touche("Down", "Down")
attendre(lambda: panneau(13) == "9" and barres["X"].queryValue().currentValue == 9,
         lambda: f"after Down: panel {panneau(13)!r}, bar {barres['X'].queryValue().currentValue}")
touche("Home")
attendre(lambda: panneau(13) == "-25" and barres["X"].queryValue().currentValue == -25,
         lambda: f"after Home: panel {panneau(13)!r}, bar {barres['X'].queryValue().currentValue}")
touche("End")
attendre(lambda: panneau(13) == "25" and barres["X"].queryValue().currentValue == 25,
         lambda: f"after End: panel {panneau(13)!r}, bar {barres['X'].queryValue().currentValue}")
print("accessibilite_x11: bars and panels read")

# The tornado in four views: the scene's description follows.
touche("F4", "F11")
attendre(lambda: "Tornade" in scene.description and "Vues 2D" in scene.description,
         lambda: f"after F4 and F11 the scene is described as {scene.description!r}")
radios = {n: chercher(app, "radio button", n) for n in ("Vue 3D seule", "Vues 2D")}
axes = chercher(app, "check box", "Afficher les axes")
if None in radios.values() or axes is None:
    echec("the view items are not radio buttons, or the axes item not a check box")
if not etat(radios["Vues 2D"], pyatspi.STATE_CHECKED) or etat(radios["Vue 3D seule"], pyatspi.STATE_CHECKED):
    echec("after F11 the radio item Vues 2D is not the one checked")
touche("F9")
attendre(lambda: not etat(axes, pyatspi.STATE_CHECKED), "after F9 the axes are still checked")
touche("F9", "F10")
attendre(lambda: etat(axes, pyatspi.STATE_CHECKED) and etat(radios["Vue 3D seule"], pyatspi.STATE_CHECKED)
         and "Vue 3D seule" in scene.description,
         lambda: f"after F9 and F10: {scene.description!r}")
print("accessibilite_x11: scene described: " + scene.description)

# While the tornado runs, its numbers change every tick and nothing is
# announced; the show's keys are, by a notification of what they did, and
# the state panels show it.
del evenements[:]
vus = set()


def ticks():
    vus.add(panneau(1))
    return len(vus) >= 10


def annonces():
    return [e[2] for e in evenements if e[0].endswith("showing") and e[1] == "notification" and e[3] == 1]


attendre(ticks, lambda: f"the 3D panel's number does not move: {sorted(vus)}")
parles = [e for e in evenements if e[0].endswith("accessible-name") and e[4] >= 0] + annonces()
if parles:
    echec(f"announced while the show runs: {parles[:5]}")
for cle, index, texte, dit in (("space", 6, "pause", "pause"), ("plus", 11, "x2", "vitesse x2"),
                               ("minus", 11, "", "vitesse x1"), ("ctrl+equal", 18, "zoom x2", "zoom x2"),
                               ("ctrl+0", 18, "", "zoom x1"), ("space", 6, "", "lecture")):
    del evenements[:]
    touche(cle)
    attendre(lambda: annonces() == [dit] and panneau(index) == texte,
             lambda: f"{cle}: panel {index} is {panneau(index)!r}, announced {annonces()}")
print("accessibilite_x11: the keys announced, the running show not")

# A focused button is pressed by Space and by Enter, the show not paused,
# and keeps the focus.
for _ in range(8):
    if nom_focalise() == ("push button", "[F2] Volcan"):
        break
    touche("shift+Tab")
    attendre(lambda: focalise() is not None, "nothing has the focus")
attendre_focus("push button", "[F2] Volcan", "shift+Tab does not reach the Volcan button")
touche("space")
attendre(lambda: "Volcan" in scene.description, lambda: f"Space on the button: {scene.description!r}")
touche("shift+Tab")
attendre_focus("push button", "[F1] Jet d'eau", "shift+Tab does not reach the first button")
touche("Return")
attendre(lambda: "Jet d'eau" in scene.description, lambda: f"Enter on the button: {scene.description!r}")
if panneau(6) == "pause" or "pause" in scene.description:
    echec("Space on a button paused the show")
attendre_focus("push button", "[F1] Jet d'eau", "the pressed button lost the focus")
print("accessibilite_x11: buttons pressed by Space and Enter")

# The menus: their keys shown, Ctrl+Q beside Quiter; from one menu to the
# next no focus event on the controls beneath; Escape back to the title,
# with its ring, then to the button.
fichier = chercher(app, "menu item", "Fichier")
quiter = chercher(app, "menu item", "Quiter")
if fichier.queryAction().getKeyBinding(0).lower() != "alt+f":
    echec(f"Fichier's key is {fichier.queryAction().getKeyBinding(0)!r}")
# Its shortcut where a screen reader reads one: the third of the binding's
# mnemonic, sequence and shortcut.
if quiter.queryAction().getKeyBinding(0).split(";")[-1] != "Ctrl+Q":
    echec(f"Quiter's key is {quiter.queryAction().getKeyBinding(0)!r}")
del evenements[:]
touche("alt+f")
attendre_focus("check box", "Enregistrer une vidéo…", "Alt+F does not open Fichier")
touche("Right")
attendre_focus("menu item", "Jet d'eau", "Right does not open Animations")
touche("Right")
attendre_focus("menu item", "Choix des Vues", "Right does not open Afficher")
touche("Left")
attendre_focus("menu item", "Jet d'eau", "Left does not open Animations again")
dessous = [e for e in evenements if e[3] == 1 and not e[0].endswith("showing") and e[1] not in ("menu item", "popup menu", "menu", "radio button", "check box")]
if dessous:
    echec(f"focus events under the open menus: {dessous}")
touche("Escape")
animations = chercher(app, "menu item", "Animations")
attendre_focus("menu item", "Animations", "Escape does not go back to the title")
anneau_visible(animations, "the menu title after Escape")
touche("Escape")
attendre_focus("push button", "[F1] Jet d'eau", "the second Escape does not go back to the button")
touche("alt")
attendre_focus("menu item", "Fichier", "Alt alone does not go to the menu bar")
anneau_visible(fichier, "the menu title after Alt")
touche("Escape")
attendre_focus("push button", "[F1] Jet d'eau", "Escape after Alt does not go back to the button")
print("accessibilite_x11: menus from the keyboard, rings on their titles")

# Full screen: the focus on the scene, the hidden controls out of reach;
# back where it was afterwards.
valeurs = {a: b.queryValue().currentValue for a, b in barres.items()}
del evenements[:]
touche("F12")
attendre(lambda: etat(scene, pyatspi.STATE_FOCUSED), lambda: f"in full screen the focus is on {nom_focalise()}")
touche("Up", "Tab", "Up", "alt+f")
touche("Escape")
attendre_focus("push button", "[F1] Jet d'eau", "after full screen the focus is not back on the button")
cachees = [e for e in evenements if e[3] == 1 and not e[0].endswith("showing") and e[1] not in ("canvas", "push button")]
if cachees:
    echec(f"focus on hidden controls in full screen: {cachees}")
if {a: b.queryValue().currentValue for a, b in barres.items()} != valeurs:
    echec("keys in full screen moved a bar")
print("accessibilite_x11: full screen takes the focus to the scene and gives it back")

# In a window too narrow for every panel, those left out are not visible,
# and the visible ones are those of the status bar's line.
subprocess.run(["xdotool", "windowsize", "--sync", FENETRE, "640", "600"], check=True)


def visibles():
    v = []
    for i, p in enumerate(panneaux):
        p.clear_cache()
        if etat(p, pyatspi.STATE_VISIBLE):
            v.append(i)
    return v


def ligne_des_visibles(v):
    texte = ""
    for i in v:
        if panneau(i):
            if texte:
                texte += " " if i - 1 in LIBELLES else "  "
            texte += panneau(i)
    return texte


def coupee():
    v = visibles()
    return 0 < len(v) < 19 and v == list(range(len(v))) and ligne_des_visibles(v) == ligne()


attendre(coupee, lambda: f"at 640 pixels wide, the panels read as visible are {visibles()} "
         f"({ligne_des_visibles(visibles())!r}), the status bar shows {ligne()!r}")
print(f"accessibilite_x11: 640 pixels wide, panels {visibles()} visible: {ligne()!r}")

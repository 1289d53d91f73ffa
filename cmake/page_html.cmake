# The page's index.html from web/index.html (ENTREE): the line that names
# the model's style is given that style (STYLE, web/style.cpp's output),
# written to SORTIE whole.
file(READ ${ENTREE} page)
file(READ ${STYLE} style)
string(STRIP "${style}" style)
set(repere "<style id=\"modele\"></style>")
string(FIND "${page}" "${repere}" position)
if(position EQUAL -1)
  message(FATAL_ERROR "${ENTREE} has no ${repere}")
endif()
string(REPLACE "${repere}" "<style id=\"modele\">${style}</style>" page "${page}")
file(WRITE ${SORTIE}.nouveau "${page}")
file(RENAME ${SORTIE}.nouveau ${SORTIE})

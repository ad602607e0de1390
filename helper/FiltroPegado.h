// What reaches a box other than by a typed key (paste, drop, middle click) passes the same rule
// as typing: no control characters, and only characters a Windows-1252 column can hold.
#pragma once

#include <QString>

class QLineEdit;

namespace ayuda {

// The text without the characters a box refuses: control characters (TAB, CR, LF, ESC, DEL...)
// and characters outside Windows-1252 (a server's Windows-1252 column would turn them into "?");
// composed first, so a letter and its combining accent count as the one letter they show.
QString TextoTecleable(const QString& texto);

// Makes every edit of the box pass TextoTecleable (once per box; later calls do nothing). A paste
// is filtered whole before the box's length limit cuts it, so "AB", thirty emoji and "TAIL" give
// "ABTAIL" and a pasted "\r\n\r\n77" gives "77" in a four-letter box.
void AplicarFiltroPegado(QLineEdit* caja);

}  // namespace ayuda

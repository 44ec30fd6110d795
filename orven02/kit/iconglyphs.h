/*
 * Declares free functions that share one signature, a QPainter by reference and no result, so a
 * caller can choose among them through a plain function pointer. No size is passed: by the grid
 * convention of IconKit the caller scales the painter first. QPainter is only forward-declared
 * here, so a source file that calls its methods includes the Qt header itself.
 */
#pragma once

// One drawing per icon, on the 16×16 grid of IconKit.

class QPainter;

namespace Orven02 {

namespace IconGlyphs {

void organization(QPainter &p);
void structure(QPainter &p);
void instructions(QPainter &p);
void protocols(QPainter &p);
void control(QPainter &p);

void add(QPainter &p);
void edit(QPainter &p);
void remove(QPainter &p);
void refresh(QPainter &p);
void personCard(QPainter &p);
void document(QPainter &p);
void markDone(QPainter &p);
void print(QPainter &p);
void exportSpreadsheet(QPainter &p);
void setFilter(QPainter &p);
void removeFilter(QPainter &p);
void copyDocument(QPainter &p);
void sort(QPainter &p);
void instruct(QPainter &p);
void search(QPainter &p);
void chooseOrganization(QPainter &p);

void division(QPainter &p);
void person(QPainter &p);
void taskDone(QPainter &p);
void taskNotDone(QPainter &p);
void taskOverdue(QPainter &p);
void taskDueSoon(QPainter &p);
void messageWarning(QPainter &p);
void messageInfo(QPainter &p);
void messageDocument(QPainter &p);
void currentOrganization(QPainter &p);

void application(QPainter &p);

} // namespace IconGlyphs

} // namespace Orven02

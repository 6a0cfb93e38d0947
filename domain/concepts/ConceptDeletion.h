#pragma once
// Deleting a billing concept takes its inherited copies with it; deleting a price
// tariff takes the concepts that use it. Invoice lines are never deleted, only
// unlinked from the concept they billed.

class TDataBaseZUL;

namespace ConceptDeletion {

// The copies of the concept first (depth first), then its invoice lines are
// unlinked; the concept's own row only with borrarFila (a before-delete rule leaves
// it to the form).
void EliminaConcepto(TDataBaseZUL& db, int id, bool borrarFila);

// Every concept of the tariff, under a progress state; the tariff's row only with
// borrarFila.
void EliminaTarifa(TDataBaseZUL& db, int id, bool borrarFila);

}  // namespace ConceptDeletion

#pragma once

#include <QString>
#include <QStringList>

#include "soap/Journal.h"
#include "soap/Types.h"

namespace wstest {

// The runs of a unit's journal lines, by the registration step that made
// them, in order: "" for the lines outside a step (the interfaces'), then one
// entry per step. A step that came back after another would show twice.
QStringList journalBlocks(const plat::soap::Journal& journal, const QString& unit);

// Expects the unit's journal to hold `lines` lines, made by the steps in
// `blocks` order with the first `outside` lines outside any step, and no
// call that failed to take effect.
void expectJournal(const QString& unit, int lines, const QStringList& blocks, int outside);
// The step in which the unit registered that record class; "(not registered)"
// when it did not.
QString stepOfRecord(const QString& unit, const QString& record);

// Calls every operation of a registered logistics interface through the fake
// service with filled arguments and a filled result, and expects both to
// arrive unchanged, under the action `actionStem` + the operation's name, the
// arguments in parameter order and the result in "<operation>Result"; each
// message is validated against the interface's own description.
void expectEveryOperationRoundTrips(const plat::soap::InterfaceDecl& intf,
                                    const QString& actionStem);

// Calls every operation of a registered interface, of either style, through
// the fake service with filled arguments and a filled answer (the result, the
// in-out and the out parameters), and expects both to arrive unchanged: the
// arguments sent in parameter order under the interface's action, the answer
// read back whole. Returns how many operations were called.
int expectEveryCallRoundTrips(const plat::soap::InterfaceDecl& intf);

// Each parameter registered as its kind asks in the four logistics
// interfaces: text nillable with no namespace; a record or an array in its
// type's own namespace, nillable, an array with its item name; an enumeration
// in its namespace with no flag; a byte stream in the message namespace with
// no flag; a date-time, boolean or decimal nillable where the service says
// so; an int not at all. Returns how many are registered.
int expectParametersRegisteredByKind(const plat::soap::InterfaceDecl& intf);

// What releasing a record of that type frees, as probes see it: each array of
// records gets two traced items, each with one traced child (in the item's
// first record or array-of-records field), and each record, date-time or
// decimal field a value, a traced record for a record field. A traced record
// notes its name when it goes; one of the holder's own fields also notes the
// holder's fields that still hold something then: "CTe [DataEmissao,
// Destinatario]".
QStringList releaseProbe(const plat::soap::TypeDecl& type);

// What releaseProbe should see when the record releases its arrays of
// records and then its single objects in the orders given.
QStringList expectedRelease(const plat::soap::TypeDecl& type, const QStringList& arrays,
                            const QStringList& singles);

}  // namespace wstest

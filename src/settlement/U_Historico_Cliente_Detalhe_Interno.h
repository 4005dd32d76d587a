#pragma once

#include <QApplication>
#include <QBoxLayout>
#include <initializer_list>

#include "db/Field.h"
#include "db/Query.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"
#include "ui/Form.h"

// What the credit console's units share.
namespace settlement::historico_interno {

// Window colour for an edit that takes input, button face for one that does not.
inline void pintaHist(plat::Edit* e, bool ativo) {
    e->setColor(QApplication::palette().color(ativo ? QPalette::Base : QPalette::Button));
}

// A number of the one-row parameter queries; 0 when closed, empty or null.
inline double numeroHist(const plat::Query& q, const char* coluna) {
    if (!q.active() || q.isEmpty())
        return 0;
    const plat::Field& f = q.fieldByName(QLatin1String(coluna));
    return f.isNull() ? 0 : f.asFloat();
}

// The display format of those of the fields the dataset has.
inline void formataHistAbas(plat::DataSet& d, std::initializer_list<const char*> campos,
                            const QString& formato) {
    for (const char* c : campos)
        if (plat::Field* f = d.findField(QLatin1String(c)))
            f->setDisplayFormat(formato);
}

// The grid a tab already holds (made with the tabs), or a new one; the tab's
// own controls, when given, go above it.
inline plat::DBGrid* gradeDaAbaHistorico(plat::TabSheet* aba, const QString& nome,
                                         QWidget* cabeca) {
    auto* grade = aba->findChild<plat::DBGrid*>(nome, Qt::FindDirectChildrenOnly);
    if (!aba->layout())
        new QVBoxLayout(aba);
    if (!grade) {
        grade = new plat::DBGrid(nome, aba);
        aba->layout()->addWidget(grade);
    }
    if (auto* l = qobject_cast<QBoxLayout*>(aba->layout()); l && cabeca)
        l->insertWidget(0, cabeca);
    return grade;
}

}  // namespace settlement::historico_interno

#pragma once

#include <functional>
#include <memory>

#include "db/Query.h"
#include "ui/DataControls.h"

// What the title detail's units share and nothing else uses.
namespace receivables::detalhe_interno {

inline std::unique_ptr<plat::Query> consulta(const QString& nome, const QString& texto = {}) {
    auto q = std::make_unique<plat::Query>();
    q->setName(nome);
    q->sql().setText(texto);
    return q;
}

// A statement run once with the values the binder gives it.
inline std::unique_ptr<plat::Query> abreCom(const QString& texto,
                                            const std::function<void(plat::Query&)>& binder) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(texto);
    binder(*q);
    q->open();
    return q;
}

inline plat::SpeedButton* botaoPesquisa(const char* name, QWidget* parent) {
    auto* b = new plat::SpeedButton(QString::fromLatin1(name), QStringLiteral("..."), parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

inline bool preenchido(const plat::Field& f) {
    return !f.isNull() && !f.asString().trimmed().isEmpty();
}

}  // namespace receivables::detalhe_interno

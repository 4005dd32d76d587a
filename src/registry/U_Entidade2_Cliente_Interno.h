#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

#include "core/Error.h"
#include "db/Query.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "ui/Dialogs.h"

// What the client screen's units share: its colours and texts, the entity
// detail it belongs to, and the short field and look-up steps.
namespace registry::cliente_interno {

inline const QColor kClienteJanela{Qt::white};
inline const QColor kClienteMenu{0xF0, 0xF0, 0xF0};
inline const QColor kClienteBotao{0xF0, 0xF0, 0xF0};

inline void mensagemCliente(const QString& text) {
    plat::messageBox(text, QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
}

inline TF_Entidade2_Detalhe& detalhe() {
    if (!F_Entidade2_Detalhe)
        throw plat::Error(QStringLiteral("Nenhuma entidade aberta."));
    return *F_Entidade2_Detalhe;
}

inline plat::Field& campoCliente(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}
inline QString textoCliente(plat::DataSet& q, const char* nome) {
    plat::Field* f = q.findField(QString::fromLatin1(nome));
    return f ? f->asString() : QString();
}
inline void poeCliente(plat::DataSet& q, const char* nome, const plat::Value& v) {
    q.fieldByName(QString::fromLatin1(nome)).setValue(v);
}

// A look-up's value, or Null. The condition is the calling code's own text.
inline plat::Value valorCliente(const QString& sql,
                                const QList<QPair<QString, plat::Value>>& params) {
    plat::Query q;
    q.sql().setText(sql);
    for (const auto& [nome, valor] : params)
        q.paramByName(nome).setValue(valor);
    q.open();
    return q.isEmpty() ? plat::Value() : q.field(0).value();
}

inline QString hostMapasCliente() {
    const QByteArray v = qgetenv("COBRANCA_MAPS_HOST");
    return v.isEmpty() ? QStringLiteral("https://www.google.com") : QString::fromUtf8(v).trimmed();
}

// Opens the map at the coordinates, as given, once both are decimal numbers
// (and, with confereFaixa, a latitude and a longitude in range); else warns.
void mostraNoMapa(const QString& latitude, const QString& longitude, bool confereFaixa);

}  // namespace registry::cliente_interno

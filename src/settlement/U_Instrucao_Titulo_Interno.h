#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/Currency.h"
#include "core/Error.h"
#include "db/Query.h"
#include "frame/TelaComum.h"
#include "ui/Edits.h"

// What the units of the instruction screen share.
namespace settlement::instrucao_interno {

inline const QString kNenhumInstr = QStringLiteral("< Nenhum >");
inline const QColor kBrancoInstr(Qt::white);
inline const QColor kCinzaInstr(192, 192, 192);

// A field value, Null when the dataset is closed or empty or lacks the field.
inline plat::Value campoInstr(const plat::Query* q, const char* nome) {
    if (!q || !q->active() || q->isEmpty())
        return {};
    const plat::Field* f = q->findField(QLatin1String(nome));
    return f ? f->value() : plat::Value();
}

inline plat::Currency moedaInstr(const plat::Value& v) {
    return v.isNull() ? plat::Currency() : v.toCurrency();
}

// A PostgreSQL array literal of keys (bound as one parameter, never pasted).
inline QString listaNumerosInstr(const QList<qint64>& valores) {
    QStringList s;
    s.reserve(valores.size());
    for (qint64 v : valores)
        s << QString::number(v);
    return QLatin1Char('{') + s.join(QLatin1Char(',')) + QLatin1Char('}');
}

inline qint64 numeroInstr(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw plat::ConvertError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(t));
    return n;
}

// An edit that takes input is white, one that does not is grey.
inline void travaEditInstr(plat::Edit* e, bool habilitado) {
    e->setEnabled(habilitado);
    e->setColor(habilitado ? kBrancoInstr : kCinzaInstr);
}

// The two refusals of an instruction code, on the list and in the header alike.
inline void avisaInstrucaoInvalida() {
    frame::erro(QStringLiteral("Instrução cobrança inválida !"));
}
inline void avisaSemPermissaoInstrucao(const QString& usuario, const QString& descricao) {
    frame::informa(QStringLiteral("Operação não permitida! Usuário: \"") + usuario +
                   QStringLiteral("\", não tem permissão na instrução de cobrança: \"") +
                   descricao + QStringLiteral("\".  Por favor, verifique"));
}

}  // namespace settlement::instrucao_interno

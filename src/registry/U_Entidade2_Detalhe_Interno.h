#pragma once

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

#include "db/DataSet.h"
#include "db/UpdateSql.h"
#include "frame/Rotinas.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"

// What the entity detail's units share: its colours and texts, the roles'
// table and screens, and the short statement and field steps.
namespace registry::entidade_interno {

inline const QString kEmailInvalidoEntidade =
    QStringLiteral("Atenção! Este email é inválido! Por favor verifique!");
inline const QColor kEntidadeJanela{Qt::white};
inline const QColor kEntidadeMenu{0xF0, 0xF0, 0xF0};

inline const TPapelEntidade kPapeisEntidade[kTiposEntidade] = {
    {6, "Assessor", "TF_Entidade2_AssessorPecuario"},
    {1, "Cliente", "TF_Entidade2_Cliente"},
    {3, "Fornecedor", "TF_Entidade2_Fornecedor"},
    {7, "Funcionario", "TF_Entidade2_Funcionario"},
    {5, "Pecuarista", "TF_Entidade2_Pecuarista"},
    {2, "Representante", "TF_Entidade2_Representante"},
    {4, "Transportadora", "TF_Entidade2_Transportadora"},
    {9, "Cooperado", "TF_Entidade2_Cooperado"},
    {10, "Terceiro", "TF_Entidade2_Terceiro"},
};

inline QMap<QString, TFabricaTelaEntidade>& telasEntidade() {
    static QMap<QString, TFabricaTelaEntidade> t = {
        {QStringLiteral("TF_Entidade2_Cliente"), &CriaTelaCliente}};
    return t;
}

inline TDocumentoPecuarista& documentoPecuarista() {
    static TDocumentoPecuarista f;
    return f;
}

inline QString insertSqlEntidade(const QString& table, const QStringList& cols) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
        .arg(table, cols.join(QStringLiteral(", ")), cols.join(QStringLiteral(", :")));
}

inline QString updateSqlEntidade(const QString& table, const QStringList& cols,
                                 const QString& where) {
    QStringList sets;
    for (const QString& c : cols)
        sets << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(table, sets.join(QStringLiteral(", ")), where);
}

// A role or contact table's three statements: the insert of `inseridas`, the
// update of `alteradas` and the delete, both by `chave`.
inline void escritaTabelaEntidade(plat::UpdateSql& u, const QString& tabela,
                                  const QStringList& inseridas, const QStringList& alteradas,
                                  const QString& chave) {
    u.insertSql().setText(insertSqlEntidade(tabela, inseridas));
    u.modifySql().setText(updateSqlEntidade(tabela, alteradas, chave));
    u.deleteSql().setText(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE ") +
                          chave);
}

inline QString textoEntidade(plat::DataSet& ds, const char* campo) {
    return ds.fieldByName(QString::fromLatin1(campo)).asString();
}

inline void poeEntidade(plat::DataSet& ds, const char* campo, const plat::Value& v) {
    ds.fieldByName(QString::fromLatin1(campo)).setValue(v);
}

// The registry answers a document by its digits: a masked and an unmasked
// copy are the same document.
inline bool mesmoDocumentoEntidade(const QString& a, const QString& b) {
    return !a.isEmpty() && frame::SomenteNumeros(a) == frame::SomenteNumeros(b);
}

}  // namespace registry::entidade_interno

/*
 * Holds the small helpers that the sales agent screen's tabs share: they build named buttons,
 * read-only grids and button rows, run one-value queries and read trimmed text or numbers from a
 * dataset. The widgets are created under the parent they are given. The database helpers work on
 * the shared connection from frame::db or through a query of their own.
 */
#include "roles/RepresentanteComum.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "db/Database.h"
#include "db/Query.h"
#include "frame/TelaComum.h"
#include "roles/TelaPapel.h"
#include "ui/Buttons.h"

namespace roles::representante {

plat::SpeedButton* botao(const char* nome, const char* legenda, QWidget* pai) {
    return new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(legenda), pai);
}

plat::DBGrid* grade(const char* nome, plat::DataSource* ds, std::vector<plat::GridColumn> colunas,
                    QWidget* pai) {
    auto* g = new plat::DBGrid(QString::fromLatin1(nome), pai);
    g->setColumns(std::move(colunas));
    g->setReadOnly(true);
    g->setDataSource(ds);
    return g;
}

QHBoxLayout* barra(QVBoxLayout* coluna, std::initializer_list<QWidget*> botoes) {
    auto* linha = new QHBoxLayout;
    for (QWidget* b : botoes)
        linha->addWidget(b);
    linha->addStretch();
    coluna->addLayout(linha);
    return linha;
}

// With no transaction open there is nothing to make permanent, and none is started.
void comitaTransacaoEntidade() {
    plat::Database& banco = frame::db();
    if (!banco.inTransaction())
        return;
    banco.commit();
    banco.startTransaction();
}

plat::Value consultaValor(const QString& sql,
                          std::initializer_list<std::pair<const char*, plat::Value>> params) {
    plat::Query q;
    q.sql().setText(sql);
    for (const auto& [nome, valor] : params)
        q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.open();
    // A null here means either no row or a null column; the caller cannot tell which.
    return q.isEmpty() ? plat::Value() : q.field(0).value();
}

QString texto(plat::DataSet& q, const char* nome) {
    return Campo(q, nome).asString().trimmed();
}

// Null reads as 0, so 0 can stand for "no value".
qint64 numero(plat::DataSet& q, const char* nome) {
    return Campo(q, nome).isNull() ? 0 : Campo(q, nome).asInteger();
}

}  // namespace roles::representante

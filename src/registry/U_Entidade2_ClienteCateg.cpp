#include "registry/U_Entidade2_ClienteCateg.h"

#include <QHBoxLayout>

#include "core/Error.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"

namespace registry {

TF_Entidade2_ClienteCateg* F_Entidade2_ClienteCateg = nullptr;

namespace {

const QString kSqlCategoriasCliente = QStringLiteral(
    "SELECT /*PRG#4358*/ X.ID_CATEGORIA_PEDIDO_CLIENTE, X.CODIGO_CLIENTE,\n"
    "       X.SEQUENCIAL_CATEGORIA_PEDIDO, X.\"default\" AS \"DEFAULT\",\n"
    "       CASE WHEN X.\"default\" = 1 THEN 'Sim' ELSE '' END AS DESCRICAO_DEFAULT,\n"
    "       C.DESCRICAO\n"
    "  FROM TALDA_VEN.CATEGORIA_PEDIDO_CLIENTE X\n"
    "  JOIN TALDA_VEN.CATEGORIA_PEDIDO C\n"
    "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = X.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    " ORDER BY X.SEQUENCIAL_CATEGORIA_PEDIDO");

plat::Field& campoCateg(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

plat::Value descricaoCategoriaAtiva(const plat::Value& categoria) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT DESCRICAO FROM TALDA_VEN.CATEGORIA_PEDIDO\n"
                       " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND ATIVA = 1"));
    q.paramByName(QStringLiteral("CATEGORIA")).setValue(categoria);
    q.open();
    return q.isEmpty() ? plat::Value() : q.field(0).value();
}

}  // namespace

void TF_Entidade2_ClienteCateg::PreparaLista(plat::Query& lista, plat::UpdateSql& atualizacao,
                                             std::function<plat::Value()> cliente) {
    lista.sql().setText(kSqlCategoriasCliente);
    lista.setCachedUpdates(true);
    lista.setUpdateObject(&atualizacao);
    atualizacao.insertSql().setText(QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TALDA_VEN.CATEGORIA_PEDIDO_CLIENTE\n"
        "  (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "\"default\")\n"
        "VALUES (:ID_CATEGORIA_PEDIDO_CLIENTE, :CODIGO_CLIENTE, :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        "  :DEFAULT)"));
    atualizacao.modifySql().setText(
        QStringLiteral("UPDATE /*PRG#4358*/ TALDA_VEN.CATEGORIA_PEDIDO_CLIENTE\n"
                       "   SET ID_CATEGORIA_PEDIDO_CLIENTE = :ID_CATEGORIA_PEDIDO_CLIENTE,\n"
                       "       CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
                       "       SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
                       "       \"default\" = :DEFAULT\n"
                       " WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE"));
    atualizacao.deleteSql().setText(
        QStringLiteral("DELETE /*PRG#4358*/ FROM TALDA_VEN.CATEGORIA_PEDIDO_CLIENTE\n"
                       " WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE"));
    lista.afterInsert = [cliente](plat::DataSet& q) {
        campoCateg(q, "CODIGO_CLIENTE").setValue(cliente());
        campoCateg(q, "ID_CATEGORIA_PEDIDO_CLIENTE")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE"))));
        campoCateg(q, "DEFAULT").setValue(0);
    };
    lista.beforePost = [](plat::DataSet& q) {
        plat::Field& categoria = campoCateg(q, "SEQUENCIAL_CATEGORIA_PEDIDO");
        const bool nova = q.state() == plat::DataSet::State::Insert;
        if (nova || categoria.value().toString() != categoria.oldValue().toString()) {
            if (!frame::CategoriaPedidoAtiva(qint64(categoria.asFloat()))) {
                if (F_Entidade2_ClienteCateg) {
                    QWidget* campo = F_Entidade2_ClienteCateg->dbSequencialCateg;
                    if (campo->isVisible() && campo->isEnabled())
                        campo->setFocus();
                }
                throw plat::SilentAbort();
            }
        }
        campoCateg(q, "DESCRICAO")
            .setValue(frame::LookupValue(
                QStringLiteral("TALDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(), categoria.value()));
        campoCateg(q, "DESCRICAO_DEFAULT")
            .setValue(campoCateg(q, "DEFAULT").asInteger() == 1 ? QStringLiteral("Sim")
                                                                : QString());
    };
}

TF_Entidade2_ClienteCateg::TF_Entidade2_ClienteCateg(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_ClienteCateg"));
    setCaption(QStringLiteral("Categorias do Cliente"));
    F_Entidade2_ClienteCateg = this;

    auto* w = new QWidget(body());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new plat::Label(QString(), QStringLiteral("Código"), w));
    dbSequencialCateg = new plat::DBEdit(QStringLiteral("dbSequencialCateg"), w);
    h->addWidget(dbSequencialCateg);
    btnPesquisaCategoria =
        new plat::SpeedButton(QStringLiteral("btnPesquisaCategoria"), QStringLiteral("..."), w);
    h->addWidget(btnPesquisaCategoria);
    lblDescricaoCategoria = new plat::Label(QStringLiteral("lblDescricaoCategoria"), QString(), w);
    h->addWidget(lblDescricaoCategoria, 1);
    bodyLayout()->addWidget(w);
    cbCategoriaPadrao = new plat::DBCheckBox(QStringLiteral("cbCategoriaPadrao"),
                                             QStringLiteral("Categoria Padrão"), body());
    cbCategoriaPadrao->valueChecked = QStringLiteral("1");
    cbCategoriaPadrao->valueUnchecked = QStringLiteral("0");
    bodyLayout()->addWidget(cbCategoriaPadrao);
    bodyLayout()->addStretch();

    dbSequencialCateg->onExit = [this](QWidget&) { dbSequencialCategExit(); };
    btnPesquisaCategoria->onClick = [this](QWidget&) { btnPesquisaCategoriaClick(); };
    dbSequencialCateg->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && btnPesquisaCategoria->isEnabled())
            btnPesquisaCategoria->click();
    };
    FirstTabField = dbSequencialCateg;
    resize(520, 150);
}

TF_Entidade2_ClienteCateg::~TF_Entidade2_ClienteCateg() {
    delete body();
    if (F_Entidade2_ClienteCateg == this)
        F_Entidade2_ClienteCateg = nullptr;
}

void TF_Entidade2_ClienteCateg::usaLista(plat::Query& lista, plat::DataSource& fonte) {
    lista_ = &lista;
    MainTable = &lista;
    dbSequencialCateg->setDataField(&fonte, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    cbCategoriaPadrao->setDataField(&fonte, QStringLiteral("DEFAULT"));
}

void TF_Entidade2_ClienteCateg::FormShow() {
    TF_DetailGrid2::FormShow();
    dbSequencialCategExit();
}

void TF_Entidade2_ClienteCateg::dbSequencialCategExit() {
    const QString codigo = dbSequencialCateg->text().trimmed();
    lblDescricaoCategoria->setCaption(
        codigo.isEmpty() ? QString() : descricaoCategoriaAtiva(codigo).toString());
}

void TF_Entidade2_ClienteCateg::btnPesquisaCategoriaClick() {
    if (!lista_)
        return;
    // The client's code is a number of the record, never typed text.
    const plat::Value cliente = campoCateg(*lista_, "CODIGO_CLIENTE").value();
    const qint64 codigo = cliente.isNull() ? 0 : qint64(cliente.toDouble());
    frame::Pesquisa(
        *lista_,
        {.sql = QStringLiteral(
                    "SELECT /*PRG #7832*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\",\n"
                    "       C.DESCRICAO \"Descrição\"\n"
                    "  FROM TALDA_VEN.CATEGORIA_PEDIDO C\n"
                    " WHERE C.ATIVA = 1\n"
                    "   AND NOT EXISTS (SELECT 1 FROM TALDA_VEN.CATEGORIA_PEDIDO_CLIENTE X\n"
                    "                    WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO =\n"
                    "                          C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                    "                      AND X.CODIGO_CLIENTE = %1)")
                    .arg(codigo),
         .campoPadrao = 2,
         .operadorPadrao = 3,
         .dialogo = frame::PesquisaDialogo::Global2,
         .campo = QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
         .saida = [this] { dbSequencialCategExit(); }});
}

}  // namespace registry

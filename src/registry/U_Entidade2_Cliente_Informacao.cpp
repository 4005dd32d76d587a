/*
 * Edits the values that suppliers keep about a client, working on two queries that belong to the
 * caller. LigaConsultas must run before the editor is used: it gives both queries their statements
 * and handlers and points the data source at the information list. Moving in the supplier list
 * reads the information list again for that supplier. A new row gets its client and id on insert,
 * is checked before the post and is written straight after it; both lists are then read anew. The
 * exits of the three fields keep the descriptions in step with the codes.
 */
#include "registry/U_Entidade2_Cliente_Informacao.h"

#include <QGridLayout>

#include "core/Error.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "registry/PesquisaComValores.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "ui/Containers.h"
#include "ui/Dialogs.h"

namespace registry {

using cliente_interno::valorCliente;

namespace {

plat::Field& campoInformacao(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

}  // namespace

// A supplier has one row for each piece of information, so DISTINCT reduces them to one line:
// three rows of supplier 5 show it once.
QString TF_Entidade2_Cliente_Informacao::SqlFornecedor() {
    return QStringLiteral(
        "SELECT DISTINCT X.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL\n"
        "  FROM TALDA_FIN.CLIENTE_FORNECEDOR X\n"
        "  LEFT JOIN TALDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = X.CODIGO_FORNECEDOR\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY X.CODIGO_FORNECEDOR");
}

// The value's description is joined on type and value together, since the same value can be listed
// under several types. Being a left join, it keeps rows whose value is not in any list; their
// DESCRICAO_VALOR is null.
QString TF_Entidade2_Cliente_Informacao::SqlInformacao() {
    return QStringLiteral(
        "SELECT X.ID_CLIENTE_FORNECEDOR, X.CODIGO_CLIENTE, X.CODIGO_FORNECEDOR,\n"
        "       X.ID_TIPO_INFORMACAO, X.VALOR, T.DESCRICAO, F.RAZAO_SOCIAL,\n"
        "       V.DESCRICAO AS DESCRICAO_VALOR\n"
        "  FROM TALDA_FIN.CLIENTE_FORNECEDOR X\n"
        "  LEFT JOIN TALDA_FIN.TIPO_INFORMACAO T ON T.ID_TIPO_INFORMACAO = X.ID_TIPO_INFORMACAO\n"
        "  LEFT JOIN TALDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = X.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN TALDA_FIN.TIPO_INFORMACAO_VALOR V\n"
        "         ON V.ID_TIPO_INFORMACAO = X.ID_TIPO_INFORMACAO AND V.VALOR = X.VALOR\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND X.CODIGO_FORNECEDOR = :FORNECEDOR\n"
        " ORDER BY X.ID_CLIENTE_FORNECEDOR");
}

TF_Entidade2_Cliente_Informacao::TF_Entidade2_Cliente_Informacao(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Informacao"));
    setCaption(QStringLiteral("Cliente Informações"));
    OnCommit = [](bool) {};
    Upd_Entidade2_Informacao.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CLIENTE_FORNECEDOR\n"
        "  (ID_CLIENTE_FORNECEDOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR, ID_TIPO_INFORMACAO, VALOR)\n"
        "VALUES (:ID_CLIENTE_FORNECEDOR, :CODIGO_CLIENTE, :CODIGO_FORNECEDOR,\n"
        "        :ID_TIPO_INFORMACAO, :VALOR)"));
    // Only VALOR is written. A different supplier or type on a stored row would never reach the
    // table, so those fields have to stay locked outside an insert.
    Upd_Entidade2_Informacao.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.CLIENTE_FORNECEDOR SET VALOR = :VALOR\n"
                       " WHERE ID_CLIENTE_FORNECEDOR = :OLD_ID_CLIENTE_FORNECEDOR"));
    Upd_Entidade2_Informacao.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CLIENTE_FORNECEDOR\n"
                       " WHERE ID_CLIENTE_FORNECEDOR = :OLD_ID_CLIENTE_FORNECEDOR"));

    auto* campos = new QWidget(body());
    auto* g = new QGridLayout(campos);
    // Builds one row of the grid and stores the new controls in the members passed by reference.
    // Inside the constructor this name hides the method linha(). The titles hold accented letters
    // and are read as UTF-8; the control and field names are plain ASCII.
    const auto linha = [&](int row, const char* titulo, const char* edit, const char* botao,
                           const char* texto, const char* campo, const char* campoTexto,
                           plat::DBEdit*& e, plat::SpeedButton*& b, plat::DBText*& t) {
        g->addWidget(new plat::Label(QString(), QString::fromUtf8(titulo), campos), row, 0);
        e = new plat::DBEdit(QString::fromLatin1(edit), campos);
        b = new plat::SpeedButton(QString::fromLatin1(botao), QStringLiteral("..."), campos);
        t = new plat::DBText(QString::fromLatin1(texto), campos);
        g->addWidget(e, row, 1);
        g->addWidget(b, row, 2);
        g->addWidget(t, row, 3);
        // The data source has no data set yet at this point. The controls are tied to the source
        // and get their data once LigaConsultas sets one.
        e->setDataField(&DS_Entidade2_Informacao, QString::fromLatin1(campo));
        t->setDataField(&DS_Entidade2_Informacao, QString::fromLatin1(campoTexto));
        // b is a reference here, but the capture copies the pointer it refers to, so the handler
        // does not depend on this call's variables.
        e->onKeyDown = [b](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->click();
        };
    };
    linha(0, "Código Fornecedor", "DBEdit1", "SpeedButton3", "txtRazaoSocial", "CODIGO_FORNECEDOR",
          "RAZAO_SOCIAL", DBEdit1, SpeedButton3, txtRazaoSocial);
    linha(1, "Tipo Informação", "DBEdit2", "SpeedButton1", "txtDescricao", "ID_TIPO_INFORMACAO",
          "DESCRICAO", DBEdit2, SpeedButton1, txtDescricao);
    linha(2, "Valor", "DBEdit3", "b_valor", "txtDescricaoValor", "VALOR", "DESCRICAO_VALOR",
          DBEdit3, b_valor, txtDescricaoValor);
    g->setColumnStretch(3, 1);
    bodyLayout()->addWidget(campos);
    bodyLayout()->addStretch();

    SpeedButton3->onClick = [this](QWidget&) { SpeedButton3Click(); };
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    b_valor->onClick = [this](QWidget&) { b_valorClick(); };
    DBEdit1->onExit = [this](QWidget&) { DBEdit1Exit(); };
    DBEdit2->onExit = [this](QWidget&) { DBEdit2Exit(); };
    DBEdit3->onExit = [this](QWidget&) { DBEdit3Exit(); };
    FirstTabField = DBEdit1;
    resize(560, 220);
}

TF_Entidade2_Cliente_Informacao::~TF_Entidade2_Cliente_Informacao() = default;

void TF_Entidade2_Cliente_Informacao::LigaConsultas(plat::Query& fornecedores,
                                                    plat::Query& informacoes,
                                                    std::function<plat::Value()> cliente) {
    // Kept as a function and called at each use, so the lists and new rows follow the client that
    // is current at that moment.
    cliente_ = std::move(cliente);
    // Only the addresses are kept; the queries stay the caller's. Their handlers capture this
    // editor, so neither query may raise events after the editor is destroyed.
    fornecedores_ = &fornecedores;
    informacoes_ = &informacoes;
    fornecedores.sql().setText(SqlFornecedor());
    fornecedores.afterOpen = [this](plat::DataSet&) { fornecedoresAbertos(); };
    fornecedores.afterScroll = [this](plat::DataSet&) { fornecedorMudou(); };
    informacoes.sql().setText(SqlInformacao());
    // Posts and deletes stay in the cache until gravaNaHora applies them through the update
    // object, whose statements touch CLIENTE_FORNECEDOR alone and not the joined tables.
    informacoes.setCachedUpdates(true);
    informacoes.setUpdateObject(&Upd_Entidade2_Informacao);
    informacoes.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    informacoes.beforePost = [this](plat::DataSet&) { antesDoPost(); };
    informacoes.afterPost = [this](plat::DataSet& q) { gravaNaHora(q); };
    informacoes.afterDelete = [this](plat::DataSet& q) { gravaNaHora(q); };
    DS_Entidade2_Informacao.setDataSet(&informacoes);
}

plat::DataSet& TF_Entidade2_Cliente_Informacao::linha() {
    // Requires LigaConsultas to have run; without a data set there is nothing to refer to.
    return *DS_Entidade2_Informacao.dataSet();
}

// With no supplier to stand on, the information list is read for the
// client alone (and so shows nothing).
void TF_Entidade2_Cliente_Informacao::fornecedoresAbertos() {
    // When there are suppliers, the information list is left to fornecedorMudou, which knows the
    // one selected.
    if (!fornecedores_->isEmpty())
        return;
    informacoes_->close();
    informacoes_->paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(cliente_ ? cliente_() : plat::Value());
    informacoes_->open();
}

void TF_Entidade2_Cliente_Informacao::fornecedorMudou() {
    informacoes_->close();
    informacoes_->paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(cliente_ ? cliente_() : plat::Value());
    // An empty supplier list binds null. In SQL an equality with null is true for no row, so the
    // information list comes out empty.
    informacoes_->paramByName(QStringLiteral("FORNECEDOR"))
        .setValue(fornecedores_->isEmpty()
                      ? plat::Value()
                      : campoInformacao(*fornecedores_, "CODIGO_FORNECEDOR").value());
    informacoes_->open();
}

void TF_Entidade2_Cliente_Informacao::novaLinha() {
    plat::DataSet& q = linha();
    if (cliente_)
        campoInformacao(q, "CODIGO_CLIENTE").setValue(cliente_());
    // The id is drawn from the sequence at the insert and not at the post, so a cancelled row uses
    // up a number and leaves a gap.
    campoInformacao(q, "ID_CLIENTE_FORNECEDOR")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("talda_fin.sq_cliente_Fornecedor"))));
}

void TF_Entidade2_Cliente_Informacao::antesDoPost() {
    plat::DataSet& q = linha();
    // Repeats the check made on leaving the value, because the type can change afterwards. A value
    // accepted for type 1 stays in the row when the type becomes 2, and it is here that it is
    // tested against type 2. The exception thrown for a bad value stops the post.
    ConfereValor(campoInformacao(q, "ID_TIPO_INFORMACAO").value(),
                 campoInformacao(q, "VALOR").asString());
}

// The row is written at once (the record editor commits it) and the lists
// are read again, the supplier list first.
void TF_Entidade2_Cliente_Informacao::gravaNaHora(plat::DataSet& q) {
    // If the write fails, the exception skips the rest: the change stays in the cache and the
    // lists are not read again.
    q.applyUpdates();
    q.commitUpdates();
    // Suppliers come first because a post can add one to the list and a delete can remove the last
    // row of one. Reopening this list also closes and reopens the information list through the
    // handlers, and that is the very query q refers to, so anything needed from its row must be
    // read before this point.
    fornecedores_->close();
    fornecedores_->paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(cliente_ ? cliente_() : plat::Value());
    fornecedores_->open();
}

void TF_Entidade2_Cliente_Informacao::HabilitaChave(bool on) {
    // The value field and its button are left out, so a stored row can still be given another
    // value. The list type is spelled out because the edits and buttons are pointers of different
    // classes.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, SpeedButton3, DBEdit2, SpeedButton1})
        w->setEnabled(on);
}

void TF_Entidade2_Cliente_Informacao::FormShow() {
    TF_DetailGrid2::FormShow();
    plat::DataSet* q = DS_Entidade2_Informacao.dataSet();
    // Worked out at every show, since the same editor serves new and stored rows in turn: one
    // shown for a stored row locks the keys, and the next insert has to unlock them.
    HabilitaChave(q && q->state() == plat::DataSet::State::Insert);
    // A stored row has this field disabled, so the focus is only moved there for a new one.
    if (DBEdit1->isEnabled() && isVisible())
        DBEdit1->setFocus();
}

void TF_Entidade2_Cliente_Informacao::SpeedButton3Click() {
    // The field name says where the picked code goes, and the method passed last then fills in the
    // supplier's name, just as if the code had been typed.
    escolheCodigo(
        QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", Razao_social \"Razão Social\"\n"
                       "  FROM Talda_MAT.FORNECEDOR\n"
                       " WHERE UPPER(Razao_social) LIKE :WordSearch"),
        "CODIGO_FORNECEDOR", &TF_Entidade2_Cliente_Informacao::DBEdit1Exit);
}

void TF_Entidade2_Cliente_Informacao::SpeedButton1Click() {
    escolheCodigo(QStringLiteral("SELECT ID_TIPO_INFORMACAO \"Código\", Descricao \"Descrição\"\n"
                                 "  FROM Talda_Fin.TIPO_INFORMACAO\n"
                                 " WHERE UPPER(Descricao) LIKE :WordSearch"),
                  "ID_TIPO_INFORMACAO", &TF_Entidade2_Cliente_Informacao::DBEdit2Exit);
}

// A code picked in the search goes into the row and runs its field's exit.
void TF_Entidade2_Cliente_Informacao::escolheCodigo(
    const QString& sql, const char* campo, void (TF_Entidade2_Cliente_Informacao::*saida)()) {
    // The handler holds this editor and a pointer to one of its exit methods, so one helper serves
    // both the supplier and the type.
    frame::Pesquisa(linha(), {.sql = sql,
                              .dialogo = frame::PesquisaDialogo::Global,
                              .campo = QString::fromLatin1(campo),
                              .saida = [this, saida] { (this->*saida)(); }});
}

void TF_Entidade2_Cliente_Informacao::b_valorClick() {
    plat::DataSet& q = linha();
    // Does not use escolheCodigo because the search also has to be limited to the row's type,
    // which is bound as a parameter. The 1 stands for the first column, the value itself.
    const plat::Value v = PesquisaComValores(
        QStringLiteral("SELECT valor \"Valor\", Descricao \"Descrição\"\n"
                       "  FROM Talda_Fin.tipo_informacao_valor\n"
                       " WHERE UPPER(descricao) LIKE :WordSearch\n"
                       "   AND id_tipo_informacao = :id_tipo_informacao"),
        1,
        {{QStringLiteral("id_tipo_informacao"), campoInformacao(q, "ID_TIPO_INFORMACAO").value()}});
    if (v.isNull())
        return;
    // The row enters edit only after a choice, so leaving the search without one changes nothing.
    if (!q.editing())
        q.edit();
    campoInformacao(q, "VALOR").setValue(v);
    // Called directly because setting the field does not fire the exit event; this also puts the
    // picked value through the same check as a typed one.
    DBEdit3Exit();
}

void TF_Entidade2_Cliente_Informacao::DBEdit1Exit() {
    plat::DataSet& q = linha();
    // Leaving the field while only browsing must not touch the row. The name set below is for
    // display and is not among the columns written.
    if (!q.editing())
        return;
    campoInformacao(q, "RAZAO_SOCIAL")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_MAT.Fornecedor"),
                                     QStringLiteral("Razao_Social"),
                                     QStringLiteral("Codigo_Fornecedor"), QString(),
                                     campoInformacao(q, "CODIGO_FORNECEDOR").value()));
}

void TF_Entidade2_Cliente_Informacao::DBEdit2Exit() {
    plat::DataSet& q = linha();
    if (!q.editing())
        return;
    // Only the type's description is refreshed. The value already in the row is neither cleared
    // nor checked here; that waits for the value's exit or the post.
    campoInformacao(q, "DESCRICAO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_fin.tipo_informacao"),
                                     QStringLiteral("descricao"),
                                     QStringLiteral("id_tipo_informacao"), QString(),
                                     campoInformacao(q, "ID_TIPO_INFORMACAO").value()));
}

void TF_Entidade2_Cliente_Informacao::DBEdit3Exit() {
    plat::DataSet& q = linha();
    if (!q.editing())
        return;
    const plat::Value tipo = campoInformacao(q, "ID_TIPO_INFORMACAO").value();
    const QString valor = campoInformacao(q, "VALOR").asString();
    // The type is bound, never pasted into the condition.
    campoInformacao(q, "DESCRICAO_VALOR")
        .setValue(valorCliente(
            QStringLiteral("SELECT descricao FROM talda_fin.tipo_informacao_valor\n"
                           " WHERE valor = :VALOR AND id_tipo_informacao = :TIPO"),
            {{QStringLiteral("VALOR"), plat::Value(valor)}, {QStringLiteral("TIPO"), tipo}}));
    // Comes last, because it may throw. By then the description already matches the value, so a
    // refused value does not keep the text of the previous one.
    ConfereValor(tipo, valor);
}

void TF_Entidade2_Cliente_Informacao::ConfereValor(const plat::Value& tipo, const QString& valor) {
    // The query gives 1 only when the type is restricted and the value is not listed. For a
    // restricted type listing S and N, S gives 0 and passes while X gives 1 and is refused. A type
    // without the restriction gives 0 for any value.
    const plat::Value restrito = valorCliente(
        QStringLiteral("SELECT CASE WHEN T.RESTRICAO_VALOR = 1 AND NOT EXISTS (\n"
                       "         SELECT 1 FROM TALDA_FIN.TIPO_INFORMACAO_VALOR V\n"
                       "          WHERE V.ID_TIPO_INFORMACAO = T.ID_TIPO_INFORMACAO\n"
                       "            AND V.VALOR = :VALOR) THEN 1 ELSE 0 END\n"
                       "  FROM TALDA_FIN.TIPO_INFORMACAO T WHERE T.ID_TIPO_INFORMACAO = :TIPO"),
        {{QStringLiteral("VALOR"), plat::Value(valor)}, {QStringLiteral("TIPO"), tipo}});
    // Null means that no such type was found; there is then no restriction to apply and the value
    // passes.
    if (restrito.isNull() || restrito.toDouble() != 1)
        return;
    plat::messageDlg(QStringLiteral("Valor inválido para este tipo de informação !"),
                     plat::MsgType::Error, plat::Btn::Ok);
    // The user has already been told, so the exception only has to stop the caller, whether that
    // is a field exit or a post.
    throw plat::SilentAbort();
}

}  // namespace registry

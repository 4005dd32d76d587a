/*
 * Runs five lists of the client screen (label models, CNAE codes, price tables, commercial
 * sections and contacts) on queries owned by the screen. The constructor gives each query its
 * statements, cached updates and events, then wires grids and buttons. An appended row gets its
 * key and client in afterInsert, passes the list's beforePost if it has one, and is posted to
 * memory; gravaLista then sends it to the database, called by an afterPost handler, a click or a
 * grid event. A rule refuses a change by throwing SilentAbort. The queries keep handlers and
 * update objects that belong to this object, so it must live as long as they use them.
 */
#include "registry/U_Entidade2_Cliente_Listas.h"

#include <utility>
#include <vector>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/PesquisaComValores.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

namespace registry {

using cliente_interno::valorCliente;

namespace {

plat::Field& campoLista(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

// Null, empty and blank text count alike: a name of three spaces is trimmed to nothing and fails
// the contact check just as a null does.
bool vazioLista(plat::DataSet& q, const char* nome) {
    const plat::Field& f = campoLista(q, nome);
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// The pending change of the list goes to the database now; a failure leaves
// it pending for the error dialog.
void gravaLista(plat::DataSet& q) {
    // Applying comes first because commitUpdates forgets what is pending; if applying throws, the
    // second call is not reached.
    q.applyUpdates();
    q.commitUpdates();
}

bool confirmaLista(const QString& texto) {
    // Only an explicit Yes gives true; any other answer leaves the row alone.
    return plat::messageDlg(texto, plat::MsgType::Confirmation, plat::Btn::YesNo) == plat::mrYes;
}

// Searches through the shared F_PesquisaGlobal5 form. A null result means that nothing was picked,
// and the callers then stop. resultado is 1 where the wanted code is the first column of the
// SELECT, and 2 where the description comes first.
plat::Value pesquisaLista5(const QString& sql,
                           const std::vector<std::pair<const char*, plat::Value>>& params,
                           int resultado, int padrao) {
    forms::TF_PesquisaGlobal5& p = *forms::F_PesquisaGlobal5;
    // The shared query may still hold the previous search, so it is closed and given the new text
    // before its parameters are looked up.
    p.Query->close();
    p.Query->sql().setText(sql);
    // A name the statement does not contain is skipped, so a caller may pass the company even when
    // that condition was left out of the SQL.
    for (const auto& [nome, valor] : params)
        if (plat::Param* par = p.Query->params().find(QString::fromLatin1(nome)))
            par->setValue(valor);
    return p.Open(sql, resultado, padrao, 1, forms::pgWordSearch);
}

// A price table by its number, of the session's company when asked.
plat::Value tabelaPorNumero(const char* coluna, const plat::Value& numero, bool daEmpresa) {
    // The column name is pasted into the statement, so it must be a fixed name from the code,
    // while the number and the company travel as parameters. If several tables share a number, the
    // lowest SEQUENCIAL_TABELA_PRECO wins: with number 5 on sequences 12 and 40, the row of 12 is
    // read.
    const QString sql =
        QStringLiteral("SELECT %1 FROM TALDA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO")
            .arg(QString::fromLatin1(coluna));
    // Kept apart from the main text because the optional company condition has to stand before
    // ORDER BY.
    const QString ordem = QStringLiteral(" ORDER BY SEQUENCIAL_TABELA_PRECO LIMIT 1");
    if (!daEmpresa)
        return valorCliente(sql + ordem, {{QStringLiteral("NUMERO"), numero}});
    return valorCliente(
        sql + QStringLiteral(" AND CODIGO_EMPRESA = :EMPRESA") + ordem,
        {{QStringLiteral("NUMERO"), numero}, {QStringLiteral("EMPRESA"), frame::CurrentCompany()}});
}

// A popup for a list with Adiciona and Exclui only.
void menuListaDuplo(plat::DBGrid* grade, const char* menu, plat::SpeedButton* adiciona,
                    plat::SpeedButton* exclui) {
    // Without the grid or either button no menu is made, so the actions below can use their button
    // pointers without testing them.
    if (!grade || !adiciona || !exclui)
        return;
    auto* popup = new plat::PopupMenu(QString::fromLatin1(menu), grade);
    // This helper refers to local variables and is used only within this call; the action it
    // stores copies the button pointer, because it runs after the function has returned.
    const auto item = [&](const char* nome, const char* atalho, plat::SpeedButton* b) {
        popup->addItem(QString::fromLatin1(menu) + QString::fromLatin1(nome),
                       QString::fromLatin1(nome), QString::fromLatin1(atalho), [b] {
                           if (b->isEnabled())
                               b->click();
                       });
    };
    item("Adiciona", "Ins", adiciona);
    item("Exclui", "Ctrl+Del", exclui);
    plat::attachPopup(grade, popup);
}

}  // namespace

TClienteListas::TClienteListas(TF_Entidade2_Cliente& tela) : tela_(tela) {
    // The queries get their events before the grids and buttons are wired, so no click can append
    // a row that misses its key, client or checks.
    montaConsultas();
    ligaGrades();
    ligaBotoes();
}

plat::Value TClienteListas::codigoCliente() const {
    // Null while the screen has no client. It is read again at each insert and search, so a new
    // row takes the client shown at that moment.
    return tela_.qryCliente.isEmpty() ? plat::Value()
                                      : campoLista(tela_.qryCliente, "CODIGO_CLIENTE").value();
}

// ---------------------------------------------------------------- statements

void TClienteListas::montaConsultas() {
    // The join also filters on ATIVO, so a label whose layout was deactivated leaves the list
    // although its row stays in CLIENTE_ETIQUETA. DESCRICAO belongs to the layout, which is why
    // the insert and update below do not mention it.
    tela_.Q_Modelo_Etiqueta.sql().setText(QStringLiteral(
        "SELECT X.ID_CLIENTE_ETIQUETA, X.CODIGO_CLIENTE, X.ID_LAYOUT_EXP, L.DESCRICAO\n"
        "  FROM TALDA_FIN.CLIENTE_ETIQUETA X\n"
        "  JOIN TALDA_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = X.ID_LAYOUT_EXP AND L.ATIVO = 1\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY X.ID_CLIENTE_ETIQUETA"));
    Upd_Modelo_Etiqueta.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CLIENTE_ETIQUETA (ID_CLIENTE_ETIQUETA, CODIGO_CLIENTE, "
        "ID_LAYOUT_EXP)\nVALUES (:ID_CLIENTE_ETIQUETA, :CODIGO_CLIENTE, :ID_LAYOUT_EXP)"));
    // The OLD_ parameter carries the key as it was before the edit, so the row is still found if
    // the key field itself was changed.
    Upd_Modelo_Etiqueta.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.CLIENTE_ETIQUETA\n"
                       "   SET CODIGO_CLIENTE = :CODIGO_CLIENTE, ID_LAYOUT_EXP = :ID_LAYOUT_EXP\n"
                       " WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA"));
    Upd_Modelo_Etiqueta.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CLIENTE_ETIQUETA\n"
                       " WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA"));

    // REVENDA becomes a text for the grid; anything other than 1, null included, falls to the ELSE
    // and reads Não. The inner joins leave out a link whose CNAE or client does not exist.
    tela_.Q_CNAECliente.sql().setText(QStringLiteral(
        "SELECT CC.*, C.CODIGO AS CODIGO_CNAE, C.DESCRICAO, C.REVENDA,\n"
        "       CASE WHEN C.REVENDA = 1 THEN 'Sim' ELSE 'Não' END AS DESCRICAO_REVENDA\n"
        "  FROM TALDA_VEN.CNAE_CLIENTE CC\n"
        "  JOIN TALDA_VEN.CNAE C ON C.ID_CNAE = CC.ID_CNAE\n"
        "  JOIN TALDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CC.CODIGO_CLIENTE\n"
        " WHERE CC.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY CC.ID_CNAE_CLIENTE"));
    // There is no modify statement because CNAE rows are only added and removed here; replacing a
    // code means deleting one row and adding another.
    UPD_CNAECliente.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_VEN.CNAE_CLIENTE (ID_CNAE_CLIENTE, CODIGO_CLIENTE, "
                       "ID_CNAE)\nVALUES (:ID_CNAE_CLIENTE, :CODIGO_CLIENTE, :ID_CNAE)"));
    UPD_CNAECliente.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_VEN.CNAE_CLIENTE WHERE ID_CNAE_CLIENTE = :OLD_ID_CNAE_CLIENTE"));

    // The left join keeps the client's row in the list even if its price table is missing, with
    // number and description null. Those two columns serve display and entry and are not written
    // back.
    tela_.Q_TabelaPreco.sql().setText(
        QStringLiteral("SELECT X.*, T.NUMERO_TABELA, T.DESCRICAO\n"
                       "  FROM TALDA_FIN.CLIENTE_TABELA_PRECO X\n"
                       "  LEFT JOIN TALDA_VEN.TABELA_PRECO T\n"
                       "         ON T.SEQUENCIAL_TABELA_PRECO = X.SEQUENCIAL_TABELA_PRECO\n"
                       " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                       " ORDER BY X.ID_CLIENTE_TABELA_PRECO"));
    updTabelaPreco.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CLIENTE_TABELA_PRECO\n"
        "  (ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO)\n"
        "VALUES (:ID_CLIENTE_TABELA_PRECO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :PADRAO)"));
    updTabelaPreco.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.CLIENTE_TABELA_PRECO\n"
        "   SET ID_CLIENTE_TABELA_PRECO = :ID_CLIENTE_TABELA_PRECO,\n"
        "       CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
        "       SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO, PADRAO = :PADRAO\n"
        " WHERE ID_CLIENTE_TABELA_PRECO = :OLD_ID_CLIENTE_TABELA_PRECO"));
    updTabelaPreco.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CLIENTE_TABELA_PRECO\n"
                       " WHERE ID_CLIENTE_TABELA_PRECO = :OLD_ID_CLIENTE_TABELA_PRECO"));

    // The row stores SEQUENCIAL_TABELA_PRECO, but the user works with NUMERO_TABELA, which comes
    // from the join; antesDoPostSecao turns the number into the stored value before each post.
    tela_.Q_Secao.sql().setText(QStringLiteral(
        "SELECT X.*, S.DESCRICAO AS DESCRICAO_SECAO, T.NUMERO_TABELA,\n"
        "       T.DESCRICAO AS DESCRICAO_TABELA\n"
        "  FROM TALDA_VEN.SECAO_COMERCIAL_CLIENTE X\n"
        "  LEFT JOIN TALDA_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = X.ID_SECAO_COMERCIAL\n"
        "  LEFT JOIN TALDA_VEN.TABELA_PRECO T\n"
        "         ON T.SEQUENCIAL_TABELA_PRECO = X.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY X.ID_SECAO_COMERCIAL_CLIENTE"));
    Upd_Secao.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.SECAO_COMERCIAL_CLIENTE\n"
        "  (ID_SECAO_COMERCIAL_CLIENTE, ID_SECAO_COMERCIAL, CODIGO_CLIENTE, "
        "SEQUENCIAL_TABELA_PRECO)\n"
        "VALUES (:ID_SECAO_COMERCIAL_CLIENTE, :ID_SECAO_COMERCIAL, :CODIGO_CLIENTE,\n"
        "        :SEQUENCIAL_TABELA_PRECO)"));
    Upd_Secao.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.SECAO_COMERCIAL_CLIENTE\n"
        "   SET ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
        "       SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n"
        " WHERE ID_SECAO_COMERCIAL_CLIENTE = :OLD_ID_SECAO_COMERCIAL_CLIENTE"));
    Upd_Secao.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.SECAO_COMERCIAL_CLIENTE\n"
                       " WHERE ID_SECAO_COMERCIAL_CLIENTE = :OLD_ID_SECAO_COMERCIAL_CLIENTE"));

    // The phone is kept in the table's FONE column.
    tela_.qryContatoCliente.sql().setText(QStringLiteral(
        "SELECT X.ID_CLIENTE_CONTATO, X.CODIGO_CLIENTE, X.NOME, X.FONE AS TELEFONE, X.E_MAIL,\n"
        "       X.DATA_ANIVERSARIO\n"
        "  FROM TALDA_FIN.CLIENTE_CONTATO X\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY X.ID_CLIENTE_CONTATO"));
    // Parameters are named after the query's fields, so the phone arrives as :TELEFONE, the alias
    // used in the SELECT. Renaming the alias means changing these statements too.
    updtContatoCliente.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CLIENTE_CONTATO\n"
        "  (id_cliente_contato, codigo_cliente, nome, fone, e_mail, data_aniversario)\n"
        "VALUES (:ID_CLIENTE_CONTATO, :CODIGO_CLIENTE, :NOME, :TELEFONE, :E_MAIL,\n"
        "        :DATA_ANIVERSARIO)"));
    // CODIGO_CLIENTE is left out, so an edit cannot move a contact to another client.
    updtContatoCliente.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.CLIENTE_CONTATO\n"
                       "   SET nome = :NOME, fone = :TELEFONE, e_mail = :E_MAIL,\n"
                       "       data_aniversario = :DATA_ANIVERSARIO\n"
                       " WHERE id_cliente_contato = :ID_CLIENTE_CONTATO"));
    updtContatoCliente.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CLIENTE_CONTATO WHERE id_cliente_contato = "
                       ":OLD_ID_CLIENTE_CONTATO"));

    // Each query must be paired with the object written for it, since the parameters are matched
    // to that query's fields by name.
    const std::pair<plat::Query*, plat::UpdateSql*> ligacoes[] = {
        {&tela_.Q_Modelo_Etiqueta, &Upd_Modelo_Etiqueta},
        {&tela_.Q_CNAECliente, &UPD_CNAECliente},
        {&tela_.Q_TabelaPreco, &updTabelaPreco},
        {&tela_.Q_Secao, &Upd_Secao},
        {&tela_.qryContatoCliente, &updtContatoCliente}};
    for (const auto& [q, u] : ligacoes) {
        // With cached updates a post changes only the rows in memory; the statements run when
        // gravaLista applies them. A path that posts without reaching gravaLista leaves the change
        // pending.
        q->setCachedUpdates(true);
        q->setUpdateObject(u);
    }

    // New rows: the key from its sequence and the client.
    const auto novaLinha = [this](plat::Query& q, const char* chave, const char* sequencia) {
        // chave and sequencia are kept as bare pointers after this call, so they must be string
        // literals, as they are below. The key is drawn when the row is opened, not when it is
        // posted, so antesDoPostTabela can already compare by it.
        q.afterInsert = [this, chave, sequencia](plat::DataSet& ds) {
            campoLista(ds, chave).setValue(
                plat::Value(frame::NextSequenceValue(QString::fromLatin1(sequencia))));
            campoLista(ds, "CODIGO_CLIENTE").setValue(codigoCliente());
        };
    };
    novaLinha(tela_.Q_Modelo_Etiqueta, "ID_CLIENTE_ETIQUETA", "TALDA_FIN.SQ_CLIENTE_ETIQUETA");
    novaLinha(tela_.Q_CNAECliente, "ID_CNAE_CLIENTE", "TALDA_VEN.SQ_CNAE_CLIENTE");
    novaLinha(tela_.Q_TabelaPreco, "ID_CLIENTE_TABELA_PRECO", "TALDA_FIN.SQ_CLIENTE_TABELA_PRECO");
    novaLinha(tela_.Q_Secao, "ID_SECAO_COMERCIAL_CLIENTE", "talda_ven.sq_secao_comercial_cliente");
    novaLinha(tela_.qryContatoCliente, "ID_CLIENTE_CONTATO", "talda_fin.sq_cliente_contato");

    // Label models.
    tela_.Q_Modelo_Etiqueta.beforePost = [](plat::DataSet& q) {
        campoLista(q, "DESCRICAO")
            .setValue(frame::LookupValue(QStringLiteral("TALDA_ven.Layout_exp"),
                                         QStringLiteral("descricao"),
                                         QStringLiteral("id_layout_exp"), QString(),
                                         campoLista(q, "ID_LAYOUT_EXP").value()));
    };
    // Price tables.
    tela_.Q_TabelaPreco.beforePost = [this](plat::DataSet& q) { antesDoPostTabela(q); };
    // Every post of this list is written at once, whether it comes from the add button or from a
    // tick in the grid, so neither has to call gravaLista itself.
    tela_.Q_TabelaPreco.afterPost = [](plat::DataSet& q) { gravaLista(q); };
    // Sections: one empty row at a time.
    tela_.Q_Secao.beforeInsert = [](plat::DataSet& q) {
        // A new row is refused while the current one has neither section nor table, so pressing
        // Ins repeatedly does not pile up blank rows. One filled code is enough to pass this test.
        if (q.active() && !q.isEmpty() && vazioLista(q, "ID_SECAO_COMERCIAL") &&
            vazioLista(q, "NUMERO_TABELA"))
            throw plat::SilentAbort();
    };
    tela_.Q_Secao.beforePost = [this](plat::DataSet&) { antesDoPostSecao(); };
    tela_.Q_Secao.afterPost = [](plat::DataSet& q) { gravaLista(q); };
    // Contacts: one empty row at a time; posted only whole.
    tela_.qryContatoCliente.beforeInsert = [](plat::DataSet& q) {
        // All three fields must be blank to refuse the insert, whereas antesDoPostContato refuses
        // the post if any one of them is. A row with only a name passes here but cannot be posted.
        if (q.active() && !q.isEmpty() && vazioLista(q, "NOME") &&
            vazioLista(q, "DATA_ANIVERSARIO") && vazioLista(q, "TELEFONE"))
            throw plat::SilentAbort();
    };
    tela_.qryContatoCliente.beforePost = [this](plat::DataSet&) { antesDoPostContato(); };

    // A screen opened read-only keeps its grids browsable but unchanged.
    for (plat::Query* q : {&tela_.Q_TabelaPreco, &tela_.Q_Secao, &tela_.qryContatoCliente}) {
        q->beforeEdit = [this](plat::DataSet&) {
            if (tela_.somenteLeitura())
                throw plat::SilentAbort();
        };
        // The handler set above is copied before it is replaced and is called from the new one, so
        // both rules hold. This loop must stay after those assignments, or they would overwrite
        // the read-only test. Q_TabelaPreco is given no beforeInsert above, hence the test of
        // antes.
        const plat::DataSet::Event antes = q->beforeInsert;
        q->beforeInsert = [this, antes](plat::DataSet& ds) {
            if (tela_.somenteLeitura())
                throw plat::SilentAbort();
            if (antes)
                antes(ds);
        };
    }
}

// ---------------------------------------------------------------- grids and buttons

void TClienteListas::ligaGrades() {
    if (plat::DBGrid* g = tela_.satelite(QStringLiteral("cxGridTabelaPrecoDBTableView1"))) {
        // Only the default flag is edited, and a tick posts at once.
        std::vector<plat::GridColumn> colunas = g->columns();
        for (plat::GridColumn& c : colunas) {
            // For PADRAO this gives readOnly false and checkBox true, for NUMERO_TABELA the
            // reverse. The check box is derived from readOnly, so the two lines must keep their
            // order.
            c.readOnly = c.fieldName != QLatin1String("PADRAO");
            c.checkBox = !c.readOnly;
        }
        // The changes were made on a copy of the columns and take effect only when it is handed
        // back.
        g->setColumns(colunas);
        g->setReadOnly(false);
    }
    if (plat::DBGrid* g = tela_.satelite(QStringLiteral("DBGrid17"))) {
        std::vector<plat::GridColumn> colunas = g->columns();
        // The two descriptions are filled in from the codes by descricaoSecao and descricaoTabela,
        // so typing over them is blocked.
        for (plat::GridColumn& c : colunas)
            c.readOnly = c.fieldName.startsWith(QLatin1String("DESCRICAO"));
        g->setColumns(colunas);
        g->setReadOnly(false);
        g->setTabKeyNavigation(true);
        g->setToolTip(QStringLiteral(" <F3> - Pesquisa Seção e Tabela de Preço"));
        // The number passed on is the column's position. Both handlers count on 0 being the
        // section and 2 the table number, so a change in the column order has to be carried into
        // them.
        g->onColumnLookup = [this](plat::DBGrid&, int c) { DBGrid17Lookup(c); };
        g->onColExit = [this](plat::DBGrid&, int c) { DBGrid17ColExit(c); };
    }
    if (plat::DBGrid* g = tela_.satelite(QStringLiteral("DBGrid16"))) {
        g->setReadOnly(false);
        g->arrowsPostRow = true;
        // Contacts have no afterPost handler here, unlike price tables and sections, so a row
        // posted by moving off it with an arrow key is written from this event.
        g->afterArrowPost = [this](plat::DBGrid&) { gravaLista(tela_.qryContatoCliente); };
    }
}

void TClienteListas::ligaBotoes() {
    const auto botao = [this](const char* nome) {
        return tela_.botaoSatelite(QString::fromLatin1(nome));
    };
    const auto liga = [&](const char* nome, void (TClienteListas::*acao)()) {
        // A button that is not found is passed over and the others are still wired.
        if (plat::SpeedButton* b = botao(nome))
            b->onClick = [this, acao](QWidget&) { (this->*acao)(); };
    };
    liga("B_AdicionaEtiqueta", &TClienteListas::B_AdicionaEtiquetaClick);
    liga("B_ExcluiEtiqueta", &TClienteListas::B_ExcluiEtiquetaClick);
    liga("B_AddCNAE", &TClienteListas::B_AddCNAEClick);
    liga("B_ExcluiCNAE", &TClienteListas::B_ExcluiCNAEClick);
    liga("btnAdicionaTabelaPreco", &TClienteListas::btnAdicionaTabelaPrecoClick);
    liga("btnExcluiTabelaPreco", &TClienteListas::btnExcluiTabelaPrecoClick);
    liga("b_add_secao", &TClienteListas::b_add_secaoClick);
    liga("b_del_secao", &TClienteListas::b_del_secaoClick);
    menuListaDuplo(tela_.satelite(QStringLiteral("DBGrid_Etiqueta")), "PopupMenu12",
                   botao("B_AdicionaEtiqueta"), botao("B_ExcluiEtiqueta"));
    menuListaDuplo(tela_.satelite(QStringLiteral("DBGrid17")), "PopupMenu17", botao("b_add_secao"),
                   botao("b_del_secao"));
    // Contacts hand over their actions as one list, in the order add, edit, delete, instead of
    // having each button wired by liga.
    tela_.ligaSatelite("DBGrid16", "PopupMenu16",
                       {[this] { SpeedButton27Click(); }, [this] { SpeedButton28Click(); },
                        [this] { SpeedButton29Click(); }});
}

// ---------------------------------------------------------------- label models

void TClienteListas::B_AdicionaEtiquetaClick() {
    // A client still being inserted is saved before anything else, because the search and the new
    // row both take its code from qryCliente and the label has to refer to a stored client.
    if (tela_.qryCliente.state() == plat::DataSet::State::Insert) {
        tela_.Grava();
        tela_.editaSeNecessario();
    }
    if (plat::DBGrid* g = tela_.satelite(QStringLiteral("DBGrid_Etiqueta")))
        if (g->isVisible())
            g->setFocus();
    // Offers active layouts with destino 'ET' that the client does not have yet, so the same label
    // cannot be picked twice.
    const plat::Value layout = PesquisaComValores(
        QStringLiteral("SELECT DISTINCT la.Id_layout_exp \"Código\", la.descricao \"Descrição\"\n"
                       "  FROM talda_ven.layout_exp la\n"
                       " WHERE UPPER(la.descricao) LIKE :WordSearch\n"
                       "   AND la.destino = 'ET' AND la.ativo = 1\n"
                       "   AND NOT EXISTS (SELECT 1 FROM talda_fin.cliente_etiqueta ce\n"
                       "                    WHERE ce.codigo_cliente = :CODIGO_CLIENTE\n"
                       "                      AND ce.id_layout_exp = la.id_layout_exp)"),
        1, {{QStringLiteral("CODIGO_CLIENTE"), codigoCliente()}});
    if (layout.isNull())
        return;
    plat::Query& q = tela_.Q_Modelo_Etiqueta;
    // append fires afterInsert, which sets key and client, so only the layout is left to fill. The
    // post looks up the description, and gravaLista is called by hand because this list has no
    // afterPost.
    q.append();
    campoLista(q, "ID_LAYOUT_EXP").setValue(layout);
    q.post();
    gravaLista(q);
}

void TClienteListas::B_ExcluiEtiquetaClick() {
    plat::Query& q = tela_.Q_Modelo_Etiqueta;
    // The empty test stands first, so an empty list is left without a question.
    if (q.isEmpty() || !confirmaLista(QStringLiteral("Deseja excluir registro?")))
        return;
    q.remove();
    gravaLista(q);
}

// ---------------------------------------------------------------- CNAE codes

void TClienteListas::B_AddCNAEClick() {
    // The search returns the visible CODIGO, not the key that the link stores, so ID_CNAE is
    // looked up afterwards. Codes already linked to this client are not offered.
    const plat::Value codigo = pesquisaLista5(
        QStringLiteral("SELECT C.CODIGO \"Código\", SUBSTR(C.DESCRICAO, 1, 250) \"Descrição\",\n"
                       "       CASE WHEN C.REVENDA = 1 THEN 'Sim' ELSE 'Não' END \"Revenda\"\n"
                       "  FROM TALDA_VEN.CNAE C\n"
                       " WHERE NOT EXISTS (SELECT 1 FROM TALDA_VEN.CNAE_CLIENTE CC\n"
                       "                    WHERE CC.ID_CNAE = C.ID_CNAE\n"
                       "                      AND CC.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
                       " ORDER BY C.ID_CNAE"),
        {{"CODIGO_CLIENTE", codigoCliente()}}, 1, 2);
    if (codigo.isNull())
        return;
    const plat::Value cnae =
        frame::LookupValue(QStringLiteral("TALDA_VEN.CNAE"), QStringLiteral("ID_CNAE"),
                           QStringLiteral("CODIGO"), QString(), codigo);
    // The check comes before append, so a code without an id leaves no half-filled row in the
    // list.
    if (cnae.isNull()) {
        plat::messageDlg(QStringLiteral("Código CNAE não encontrado! Por favor, verifique."),
                         plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    plat::Query& q = tela_.Q_CNAECliente;
    q.append();
    campoLista(q, "ID_CNAE").setValue(cnae);
    q.post();
    gravaLista(q);
    // Must follow gravaLista: the list and the client are both read again from the database, which
    // has to hold the new link by then.
    atualizaCNAE();
}

void TClienteListas::B_ExcluiCNAEClick() {
    plat::Query& q = tela_.Q_CNAECliente;
    if (q.isEmpty() || !confirmaLista(QStringLiteral("Deseja excluir o registro?")))
        return;
    q.remove();
    gravaLista(q);
    // Removing a code can affect the client's flag as much as adding one, so both ways end in the
    // same reread.
    atualizaCNAE();
}

// The client is read again for what the database set (the final-consumer
// flag); what the user changed in it and has not saved yet goes on.
void TClienteListas::atualizaCNAE() {
    tela_.abreSatelite(tela_.Q_CNAECliente);
    plat::Query& c = tela_.qryCliente;
    std::vector<std::pair<QString, plat::Value>> alterados;
    // Only an edit in progress is carried over. In any other state the list of changes stays empty
    // and the client is simply read again.
    if (c.active() && c.state() == plat::DataSet::State::Edit) {
        for (int i = 0; i < c.fieldCount(); ++i) {
            const plat::Field& f = c.field(i);
            // The changes have to be collected before the query is closed, since closing discards
            // them. If a field went from A to B, its name and B are kept and set again after the
            // reopening, while an untouched field takes the value just read.
            if (f.value().toString() != f.oldValue().toString())
                alterados.emplace_back(f.fieldName(), f.value());
        }
    }
    tela_.AtualizaConsumidorFinal();
    c.close();
    // The client is found by the entity shown on the detail form; if that form does not exist, the
    // parameter is null.
    c.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(F_Entidade2_Detalhe
                      ? campoLista(F_Entidade2_Detalhe->qryEntidade, "ID_ENTIDADE").value()
                      : plat::Value());
    c.open();
    // Without a row there is nothing to put the kept values back into.
    if (c.isEmpty())
        return;
    // The client is left in edit, even if nothing was carried over, so the restored values are
    // still unsaved changes.
    c.edit();
    for (const auto& [nome, valor] : alterados)
        c.fieldByName(nome).setValue(valor);
}

// ---------------------------------------------------------------- price tables

bool TClienteListas::tabelaLivre() {
    // Returns true when this client may have price tables of its own. Otherwise it tells the user
    // which client type holds them and returns false; the add and delete clicks both ask here
    // before touching the list.
    if (!tela_.V_UtilizaTabelaPrecoPadrao)
        return true;
    plat::messageDlg(QStringLiteral("Atenção! O Tipo deste cliente utiliza Tabela de Preço "
                                    "Padrão, favor realizar a manutenção no Tipo de Cliente  ") +
                         campoLista(tela_.qryCliente, "CODIGO_TIPO_CLIENTE").asString() +
                         QStringLiteral(" - ") +
                         campoLista(tela_.qryCliente, "DESCRICAO_TIPO_CLIENTE").asString(),
                     plat::MsgType::Warning, plat::Btn::Ok);
    return false;
}

void TClienteListas::reabreTabelaPreco() {
    tela_.abreSatelite(tela_.Q_TabelaPreco);
}

void TClienteListas::btnAdicionaTabelaPrecoClick() {
    if (!tabelaLivre())
        return;
    plat::Query& venda = tela_.Q_ParametrosVenda;
    // A closed or empty parameter query counts as not decentralised, and tables of all companies
    // are then offered.
    const bool descentralizada = venda.active() && !venda.isEmpty() &&
                                 campoLista(venda, "TABELA_PRECO_DESCENTRALIZADA").asInteger() == 1;
    // NVL turns a null Cancelado into 0, so only tables marked 1 are left out as cancelled. Tables
    // already linked to the client are left out as well.
    QString sql = QStringLiteral(
        "SELECT t.Numero_Tabela \"Código\", t.Descricao \"Descrição\",\n"
        "       t.Sequencial_Tabela_Preco \"Sequencial Tabela\"\n"
        "  FROM TALDA_VEN.Tabela_Preco t\n"
        " WHERE NVL(t.Cancelado, 0) <> 1\n"
        "   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE_TABELA_PRECO c\n"
        "                    WHERE c.SEQUENCIAL_TABELA_PRECO = t.Sequencial_Tabela_Preco\n"
        "                      AND c.CODIGO_CLIENTE = :CODIGO_CLIENTE)");
    if (descentralizada)
        sql += QStringLiteral("\n   AND t.Codigo_empresa = :CODIGO_EMPRESA");
    const plat::Value numero = pesquisaLista5(
        sql,
        {{"CODIGO_CLIENTE", codigoCliente()},
         {"CODIGO_EMPRESA", descentralizada ? frame::CurrentCompany() : plat::Value()}},
        1, 2);
    if (numero.isNull())
        return;
    plat::Query& q = tela_.Q_TabelaPreco;
    // Must be read before append, after which the list is no longer empty. A client's first table
    // becomes the default with 1; if the list already has rows, the new one gets 0 and the present
    // default stays.
    const int padrao = q.isEmpty() ? 1 : 0;
    q.append();
    campoLista(q, "NUMERO_TABELA").setValue(numero);
    // Uses the same company condition as the search, otherwise a number shared by two companies
    // could lead to the other company's table.
    campoLista(q, "SEQUENCIAL_TABELA_PRECO")
        .setValue(tabelaPorNumero("SEQUENCIAL_TABELA_PRECO", numero, descentralizada));
    campoLista(q, "PADRAO").setValue(padrao);
    q.post();
    // The new row has a number but no DESCRICAO, which only the join supplies, so the list is read
    // again.
    reabreTabelaPreco();
}

void TClienteListas::antesDoPostTabela(plat::DataSet& q) {
    // Only a row marked as default needs the check, so a client may also have no default at all.
    if (campoLista(q, "PADRAO").asInteger() != 1)
        return;
    // The row's own key is excluded, or changing a default already stored would clash with itself.
    // With row 10 stored as default, ticking row 11 finds row 10 and is refused; the user has to
    // clear 10 first, which is written at once by afterPost, and can then tick 11.
    const plat::Value outra =
        valorCliente(QStringLiteral("SELECT 1 FROM TALDA_FIN.CLIENTE_TABELA_PRECO\n"
                                    " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND PADRAO = 1\n"
                                    "   AND ID_CLIENTE_TABELA_PRECO <> :ID LIMIT 1"),
                     {{QStringLiteral("CODIGO_CLIENTE"), campoLista(q, "CODIGO_CLIENTE").value()},
                      {QStringLiteral("ID"), campoLista(q, "ID_CLIENTE_TABELA_PRECO").value()}});
    if (outra.isNull())
        return;
    plat::messageDlg(QStringLiteral("Atenção! Marque somente uma tabela de preço como padrão!"),
                     plat::MsgType::Warning, plat::Btn::Ok);
    // Stopping in beforePost means that afterPost does not run, so nothing reaches the database.
    throw plat::SilentAbort();
}

void TClienteListas::btnExcluiTabelaPrecoClick() {
    if (!tabelaLivre())
        return;
    plat::Query& q = tela_.Q_TabelaPreco;
    try {
        if (!q.isEmpty() && confirmaLista(QStringLiteral("Deseja excluir registro?"))) {
            q.remove();
            gravaLista(q);
        }
    } catch (...) {
        // After a failed write the removed row would be missing from the grid although the
        // database still has it, so the list is reread before the error goes on.
        reabreTabelaPreco();
        throw;
    }
    reabreTabelaPreco();
}

// ---------------------------------------------------------------- sections

void TClienteListas::b_add_secaoClick() {
    // The client is saved before the append because afterInsert takes its code from qryCliente.
    // The append itself can still be refused by beforeInsert, on a read-only screen or while a
    // blank row is waiting.
    tela_.SalvaClienteAntes();
    tela_.editaSeNecessario();
    tela_.Q_Secao.append();
}

void TClienteListas::descricaoSecao() {
    plat::Query& q = tela_.Q_Secao;
    // Sets the field without opening an edit, so the caller must already have the row in edit or
    // insert.
    campoLista(q, "DESCRICAO_SECAO")
        .setValue(frame::LookupValue(QStringLiteral("talda_ven.secao_comercial"),
                                     QStringLiteral("descricao"),
                                     QStringLiteral("id_secao_comercial"), QString(),
                                     campoLista(q, "ID_SECAO_COMERCIAL").value()));
}

void TClienteListas::descricaoTabela() {
    plat::Query& q = tela_.Q_Secao;
    // Searches among the session company's tables only, as antesDoPostSecao does, so the
    // description shown belongs to the table whose sequence is stored.
    campoLista(q, "DESCRICAO_TABELA")
        .setValue(tabelaPorNumero("DESCRICAO", campoLista(q, "NUMERO_TABELA").value(), true));
}

void TClienteListas::DBGrid17Lookup(int coluna) {
    plat::Query& q = tela_.Q_Secao;
    // Only the section and table number columns have a search; a lookup in another column does
    // nothing.
    if (coluna != 0 && coluna != 2)
        return;
    const plat::Value v =
        coluna == 0
            ? pesquisaLista5(QStringLiteral("SELECT  Descricao \"Descrição\" , id_secao_comercial "
                                            "\"Código\"  FROM talda_ven.secao_comercial "),
                             {}, 2, 1)
            : pesquisaLista5(QStringLiteral("SELECT  Descricao \"Descrição\" , numero_tabela "
                                            "\"Número\"  FROM talda_ven.tabela_preco "),
                             {}, 2, 1);
    if (v.isNull())
        return;
    // The edit is opened only once something was picked, so a cancelled search leaves the row as
    // it was.
    if (!q.editing())
        q.edit();
    if (coluna == 0) {
        campoLista(q, "ID_SECAO_COMERCIAL").setValue(v);
        descricaoSecao();
    } else {
        campoLista(q, "NUMERO_TABELA").setValue(v);
        descricaoTabela();
    }
}

void TClienteListas::DBGrid17ColExit(int coluna) {
    plat::Query& q = tela_.Q_Secao;
    // A code typed by hand gets its description when the cell is left, whereas a search sets it
    // directly. Outside an edit there is nothing new to describe and the fields could not be set.
    if (q.editing()) {
        if (coluna == 0)
            descricaoSecao();
        else if (coluna == 2)
            descricaoTabela();
    }
    // Leaving column 3 ends the row and takes the cursor back to column 0. If no edit is open a
    // new row is appended; if both codes are filled the row is posted, and afterPost writes it.
    // With section 4 and no table number neither happens, and the row stays in edit to be
    // completed.
    if (coluna != 3)
        return;
    if (plat::DBGrid* g = tela_.satelite(QStringLiteral("DBGrid17")))
        g->setSelectedIndex(0);
    if (!q.editing())
        q.append();
    else if (!vazioLista(q, "ID_SECAO_COMERCIAL") && !vazioLista(q, "NUMERO_TABELA"))
        q.post();
}

void TClienteListas::antesDoPostSecao() {
    plat::Query& q = tela_.Q_Secao;
    // Repeats the test in DBGrid17ColExit because a post can come by other ways, such as moving to
    // another row.
    if (vazioLista(q, "ID_SECAO_COMERCIAL") || vazioLista(q, "NUMERO_TABELA"))
        throw plat::SilentAbort();
    // Resolved at each post, so changing the number of an existing row also changes the stored
    // sequence.
    campoLista(q, "SEQUENCIAL_TABELA_PRECO")
        .setValue(tabelaPorNumero("SEQUENCIAL_TABELA_PRECO", campoLista(q, "NUMERO_TABELA").value(),
                                  true));
}

void TClienteListas::b_del_secaoClick() {
    plat::Query& q = tela_.Q_Secao;
    if (!confirmaLista(QStringLiteral("Deseja excluir o registro ?")) || q.isEmpty())
        return;
    q.remove();
    // A deletion does not fire afterPost, so it has to be sent to the database from here.
    gravaLista(q);
}

// ---------------------------------------------------------------- contacts

void TClienteListas::antesDoPostContato() {
    plat::Query& q = tela_.qryContatoCliente;
    // Name, birthday and phone are all required; the e-mail may stay blank.
    if (vazioLista(q, "NOME") || vazioLista(q, "DATA_ANIVERSARIO") || vazioLista(q, "TELEFONE"))
        throw plat::SilentAbort();
}

void TClienteListas::SpeedButton27Click() {
    // The new contact takes its client code from qryCliente, so the client is saved before the row
    // is appended.
    tela_.SalvaClienteAntes();
    tela_.editaSeNecessario();
    tela_.qryContatoCliente.append();
}

void TClienteListas::SpeedButton28Click() {
    plat::Query& q = tela_.qryContatoCliente;
    // A row already being edited is left alone, so what was typed and the cursor's place are kept.
    if (q.editing() || q.isEmpty())
        return;
    q.edit();
    if (plat::DBGrid* g = tela_.satelite(QStringLiteral("DBGrid16"))) {
        // Editing starts at the first column. Focus is requested only from a visible grid, as it
        // may be on a page that is not shown.
        g->setSelectedIndex(0);
        if (g->isVisible())
            g->setFocus();
    }
}

void TClienteListas::SpeedButton29Click() {
    plat::Query& q = tela_.qryContatoCliente;
    if (!confirmaLista(QStringLiteral("Deseja excluir o registro ?")) || q.isEmpty())
        return;
    q.remove();
    // Sends the deletion at once, without waiting for the arrow-key event that writes typed
    // contacts.
    gravaLista(q);
}

}  // namespace registry

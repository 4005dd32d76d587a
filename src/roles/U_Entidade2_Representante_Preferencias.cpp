/*
 * Builds the preferences tab from two kinds of controls. Most are bound to the agent's own row, so
 * what is typed lands in that row; the grouping and the order numbering live in tables of their
 * own and are written from here. Both tables hang from the agent's code, so the handlers that
 * write them call gravaAntes first and read the code only afterwards. Abre loads both for the
 * current agent, and AplicaNumeracao has to come after it, because it decides by the numbering
 * rows that Abre fetched.
 */
#include "roles/U_Entidade2_Representante_Preferencias.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/GravaPendentes.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/RepresentanteComum.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Representante.h"
#include "ui/Dialogs.h"

namespace roles {

TRepresentantePreferencias::TRepresentantePreferencias(TF_Entidade2_Representante& tela,
                                                       QWidget* pagina)
    : tela_(tela) {
    Q_Numeracao_Pedidos.setName(QStringLiteral("Q_Numeracao_Pedidos"));
    Q_Numeracao_Pedidos.sql().setText(QStringLiteral(
        "SELECT ID_PEDIDO_CONTROLE_NUMERO, CODIGO_REPRESENTANTE, SEQUENCIAL_GRUPO, VALOR_LIMITE,\n"
        "       ULTIMO_PEDIDO\n"
        "  FROM TALDA_VEN.PEDIDO_CONTROLE_NUMERO\n"
        " WHERE CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)"));
    UPD_Numeracao_Pedidos.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.PEDIDO_CONTROLE_NUMERO (ID_PEDIDO_CONTROLE_NUMERO,\n"
        "  CODIGO_REPRESENTANTE, SEQUENCIAL_GRUPO, VALOR_LIMITE, ULTIMO_PEDIDO)\n"
        "VALUES (:ID_PEDIDO_CONTROLE_NUMERO, :CODIGO_REPRESENTANTE, :SEQUENCIAL_GRUPO,\n"
        "  :VALOR_LIMITE, :ULTIMO_PEDIDO)"));
    // The agent's code is left out of the update, so a block of numbers stays with the agent it
    // was made for. The row is found by the OLD_ value of its key, the one it had when it was
    // read.
    UPD_Numeracao_Pedidos.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.PEDIDO_CONTROLE_NUMERO\n"
        "   SET SEQUENCIAL_GRUPO = :SEQUENCIAL_GRUPO, VALOR_LIMITE = :VALOR_LIMITE,\n"
        "       ULTIMO_PEDIDO = :ULTIMO_PEDIDO\n"
        " WHERE ID_PEDIDO_CONTROLE_NUMERO = :OLD_ID_PEDIDO_CONTROLE_NUMERO"));
    UPD_Numeracao_Pedidos.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.PEDIDO_CONTROLE_NUMERO\n"
                       " WHERE ID_PEDIDO_CONTROLE_NUMERO = :OLD_ID_PEDIDO_CONTROLE_NUMERO"));
    // With cached updates a post or a removal stays in memory, and reaches the table through the
    // three statements above only when GravaPendentes is called. Any new path that changes this
    // query has to make that call too.
    Q_Numeracao_Pedidos.setCachedUpdates(true);
    Q_Numeracao_Pedidos.setUpdateObject(&UPD_Numeracao_Pedidos);
    Q_Numeracao_Pedidos.afterOpen = [](plat::DataSet& q) {
        Campo(q, "VALOR_LIMITE").setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    };
    // The key is drawn when the row is added, not when it is stored, so a row given up leaves a
    // gap in the sequence. The agent's code is copied at the same moment and must already be the
    // real one, which is why b_adiciona_pedidosClick stores the agent first.
    Q_Numeracao_Pedidos.afterInsert = [this](plat::DataSet& q) {
        Campo(q, "ID_PEDIDO_CONTROLE_NUMERO")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_PEDIDO_CONTROLE_NUMERO"))));
        Campo(q, "CODIGO_REPRESENTANTE").setValue(plat::Value(tela_.codigoRepresentante()));
    };
    // Leaving the edited row in the grid is enough to write it. The button goes off because the
    // agent now has its block; b_exclui_pedidosClick turns it on again.
    Q_Numeracao_Pedidos.afterPost = [this](plat::DataSet& q) {
        frame::GravaPendentes(q);
        b_adiciona_pedidos->setEnabled(false);
    };

    // The bound controls below all share this source, so they follow the agent's current row and
    // need no loading code in Abre.
    plat::DataSource* ds = &tela_.dsRepresentante;
    auto* grid = new QGridLayout(pagina);
    // The box is stored as 1 or 0. It is created inside its parent but not put in a layout: the
    // caller does that, since some boxes go in a column and others in a group's row.
    const auto marca = [&](const char* n, const char* legenda, const char* campo, QWidget* pai) {
        auto* c = new plat::DBCheckBox(QString::fromLatin1(n), QString::fromUtf8(legenda), pai);
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataField(ds, QString::fromLatin1(campo));
        return c;
    };
    // The group gets its layout here because edita and poe fetch it with layout(), which would be
    // null on a bare group. Constructing a QHBoxLayout with the group as parent installs it, so
    // the pointer need not be kept.
    const auto grupo = [&](const char* n, const char* legenda, int l, int c) {
        auto* g = new plat::GroupBox(QString::fromLatin1(n), QString::fromUtf8(legenda), pagina);
        new QHBoxLayout(g);
        grid->addWidget(g, l, c);
        return g;
    };
    // Unlike marca, this one also places the field, so the order of the calls is the order on the
    // screen and a second addWidget is not needed.
    const auto edita = [&](const char* n, const char* campo, QWidget* pai) {
        auto* e = new plat::DBEdit(QString::fromLatin1(n), pai);
        e->setDataField(ds, QString::fromLatin1(campo));
        pai->layout()->addWidget(e);
        return e;
    };
    // Returns the widget as a plain QWidget, which is why the buttons passed through it are cast
    // back below. The cast holds because the very same pointer comes back.
    const auto poe = [](QWidget* g, QWidget* w) {
        g->layout()->addWidget(w);
        return w;
    };
    auto* atendimento = grupo("gbAtendimento", "Atendimento", 0, 0);
    rgVendaPadrao = new plat::DBRadioGroup(QStringLiteral("rgVendaPadrao"),
                                           QStringLiteral("Padrão"), atendimento);
    rgVendaPadrao->setItems(
        {QStringLiteral("Balcão"), QStringLiteral("Telefone"), QStringLiteral("Visita")}, 1);
    // Paired by position with the captions above: choosing the second, "Telefone", stores TE.
    // Adding or moving a caption means changing both lists alike.
    rgVendaPadrao->values = {"BA", "TE", "VI"};
    rgVendaPadrao->setDataField(ds, QStringLiteral("VENDA_PADRAO"));
    poe(atendimento, rgVendaPadrao);
    auto* permitido =
        new plat::GroupBox(QStringLiteral("gbPermitido"), QStringLiteral("Permitido"), atendimento);
    auto* p = new QVBoxLayout(permitido);
    p->addWidget(cbVendaBalcao = marca("cbVendaBalcao", "Balcão", "VENDA_BALCAO", permitido));
    p->addWidget(cbVendaTelefone =
                     marca("cbVendaTelefone", "Telefone", "VENDA_TELEFONE", permitido));
    p->addWidget(cbVendaVisita = marca("cbVendaVisita", "Visita", "VENDA_VISITA", permitido));
    poe(atendimento, permitido);
    auto* descontos = grupo("gbDescontos", "Descontos no Pedido", 0, 1);
    cbDescontoPromocional =
        marca("cbDescontoPromocional", "Promocional", "DESCONTO_PROMOCIONAL", descontos);
    poe(descontos, cbDescontoPromocional);
    gbAcrescimoMaximo = grupo("gbAcrescimoMaximo", "Acréscimo Máx. Pedido", 1, 0);
    poe(gbAcrescimoMaximo,
        new plat::Label(QString(), QStringLiteral("% Máx. Item"), gbAcrescimoMaximo));
    edtPercentualLimite =
        edita("edtPercentualLimite", "PERCENTUAL_LIMITE_PEDIDO", gbAcrescimoMaximo);
    gbContabilidade = grupo("gbContabilidade", "Contabilidade", 1, 1);
    gbContabilidade->setFixedWidth(325);
    poe(gbContabilidade,
        new plat::Label(QString(), QStringLiteral("Conta Contábil"), gbContabilidade));
    edtContaContabil = edita("edtContaContabil", "NUMERO_CONTA", gbContabilidade);
    btnContaContabil = static_cast<plat::SpeedButton*>(
        poe(gbContabilidade, representante::botao("btnContaContabil", "...", gbContabilidade)));
    auto* conta = new plat::DBText(QStringLiteral("txtConta"), gbContabilidade);
    conta->setDataField(ds, QStringLiteral("DESCRICAO_CONTA"));
    poe(gbContabilidade, conta);
    auto* objeto = grupo("gbObjetoCusto", "Objeto de Custo", 2, 0);
    poe(objeto, new plat::Label(QString(), QStringLiteral("Obj."), objeto));
    edtObjetoCusto = edita("edtObjetoCusto", "CODIGO_OBJETO_CUSTO", objeto);
    btnObjetoCusto = static_cast<plat::SpeedButton*>(
        poe(objeto, representante::botao("btnObjetoCusto", "...", objeto)));
    auto* descObjeto = new plat::DBText(QStringLiteral("txtObjetoCusto"), objeto);
    descObjeto->setDataField(ds, QStringLiteral("DESCRICAO_OBJ_CUSTO"));
    poe(objeto, descObjeto);
    auto* pocket = grupo("gbPocket", "Pocket", 2, 1);
    poe(pocket, new plat::Label(QString(), QStringLiteral("Senha Pocket"), pocket));
    edtSenhaPocket = edita("edtSenhaPocket", "SENHA_POCKET", pocket);
    edtSenhaPocket->setEchoMode(QLineEdit::Password);
    auto* financeiro = grupo("gbFinanceiro", "Financeiro", 3, 0);
    cbAbatimentoAutomatico = marca("cbAbatimentoAutomatico", "Abatimento Automático",
                                   "ABATIMENTO_AUTOMATICO_TIT", financeiro);
    poe(financeiro, cbAbatimentoAutomatico);
    rgCobranca = new plat::DBRadioGroup(QStringLiteral("rgCobranca"), QStringLiteral("Cobrança"),
                                        financeiro);
    rgCobranca->setItems({QStringLiteral("Permitir"), QStringLiteral("Não permitir")}, 2);
    // Again by position, and with the positive answer first: "Permitir" is index 0 but stores 1.
    rgCobranca->values = {"1", "0"};
    rgCobranca->setDataField(ds, QStringLiteral("ACESSAR_COBRANCA"));
    poe(financeiro, rgCobranca);
    cbParticipaCampanha = marca("cbParticipaCampanha", "Participa Campanha Venda",
                                "PARTICIPA_CAMPANHA_VENDA", financeiro);
    poe(financeiro, cbParticipaCampanha);
    // Not bound to the agent's row, as the grouping is kept in AGRUPAMENTO_AGENTE. Abre sets the
    // shown item and the click writes it.
    rgTipoAgente = new plat::RadioGroup(QStringLiteral("rgTipoAgente"),
                                        QStringLiteral("Tipo de Agente"), pagina);
    rgTipoAgente->setItems({QStringLiteral("Atacado"), QStringLiteral("Varejo")}, 2);
    rgTipoAgente->onClick = [this](QWidget&) { rgTipoAgenteClick(); };
    grid->addWidget(rgTipoAgente, 3, 1);

    auto* numeracao = new plat::GroupBox(QStringLiteral("gbNumeracaoPedidos"),
                                         QStringLiteral("Numeração dos Pedidos"), pagina);
    auto* n = new QVBoxLayout(numeracao);
    b_adiciona_pedidos = representante::botao("b_adiciona_pedidos", "Adiciona", numeracao);
    b_exclui_pedidos = representante::botao("b_exclui_pedidos", "Exclui", numeracao);
    representante::barra(n, {b_adiciona_pedidos, b_exclui_pedidos});
    grdNumeracaoPedidos = representante::grade(
        "grdNumeracaoPedidos", &DS_Numeracao_Pedidos,
        {{QStringLiteral("SEQUENCIAL_GRUPO"), QStringLiteral("Lote"), 80},
         {QStringLiteral("VALOR_LIMITE"), QStringLiteral("Limite"), 100},
         {QStringLiteral("ULTIMO_PEDIDO"), QStringLiteral("Último Pedido"), 100}},
        numeracao);
    // There is no separate editor for the numbering: lot, limit and last order are typed straight
    // into the grid, and posting the row saves it.
    grdNumeracaoPedidos->setReadOnly(false);
    n->addWidget(grdNumeracaoPedidos);
    grid->addWidget(numeracao, 4, 0, 1, 2);
    b_adiciona_pedidos->onClick = [this](QWidget&) { b_adiciona_pedidosClick(); };
    b_exclui_pedidos->onClick = [this](QWidget&) { b_exclui_pedidosClick(); };

    // Shared by the account and the cost object. The search works on the agent's query and is told
    // which column receives the choice and what to run afterwards to refresh the description
    // beside it.
    const auto pesquisa = [this](plat::DBEdit* e, const QString& sql, const char* campo,
                                 std::function<void()> saida) {
        frame::PesquisaCampo c;
        c.edit = e;
        c.sql = sql;
        c.dialogo = frame::PesquisaDialogo::Global2;
        c.campo = QString::fromLatin1(campo);
        c.saida = saida;
        frame::Pesquisa(tela_.qryRepresentante, c);
    };
    // Refreshes the description from the number now in the row. It does nothing outside edit,
    // since merely passing through the field must not try to change a row that is only being
    // viewed. The same account may exist in several companies, so the query takes the active one
    // with the lowest company code: with companies 3 and 1 both holding it, the text comes from 1.
    const auto contaSaida = [this] {
        if (!tela_.qryRepresentante.editing())
            return;
        Campo(tela_.qryRepresentante, "DESCRICAO_CONTA")
            .setValue(representante::consultaValor(
                QStringLiteral("SELECT DESCRICAO FROM TALDA_FIS.CONTA_CONTABIL\n"
                               " WHERE CONTA = CAST(:CONTA AS numeric) AND ATIVA = 1\n"
                               " ORDER BY CODIGO_EMPRESA LIMIT 1"),
                {{"CONTA", Campo(tela_.qryRepresentante, "NUMERO_CONTA").value()}}));
    };
    // contaSaida is handed over twice, once to the search and once as the field's own exit action,
    // so a picked number and a typed one both refresh the description. The lambda copies the local
    // helpers instead of referring to them, because it runs long after this constructor has
    // returned.
    LigaPesquisa(
        edtContaContabil, btnContaContabil,
        [=, this] {
            pesquisa(edtContaContabil,
                     QStringLiteral(
                         "SELECT DISTINCT C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\",\n"
                         "       C.DESCRICAO \"Descrição\"\n"
                         "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                         " WHERE PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
                         "   AND C.ATIVA = 1\n"
                         " ORDER BY 2"),
                     "NUMERO_CONTA", contaSaida);
        },
        contaSaida);
    // Same rule as contaSaida, with one more case: an emptied code clears the description without
    // asking the database, so the old text does not stay beside an empty field.
    const auto objetoSaida = [this] {
        if (!tela_.qryRepresentante.editing())
            return;
        const plat::Value id = Campo(tela_.qryRepresentante, "CODIGO_OBJETO_CUSTO").value();
        Campo(tela_.qryRepresentante, "DESCRICAO_OBJ_CUSTO")
            .setValue(id.isNull()
                          ? plat::Value()
                          : frame::LookupValue(QStringLiteral("TALDA_GER.OBJETO_CUSTO"),
                                               QStringLiteral("DESCRICAO"),
                                               QStringLiteral("CODIGO_OBJETO_CUSTO"), {}, id));
    };
    LigaPesquisa(
        edtObjetoCusto, btnObjetoCusto,
        [=, this] {
            pesquisa(
                edtObjetoCusto,
                QStringLiteral("SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\"\n"
                               "  FROM TALDA_GER.OBJETO_CUSTO ORDER BY 1"),
                "CODIGO_OBJETO_CUSTO", objetoSaida);
        },
        objetoSaida);
}

// An index other than 0 or 1, such as the one of a group with nothing chosen, writes nothing. The
// index itself is the stored value: "Atacado" is 0 and "Varejo" is 1, so the captions cannot
// change places without changing what stored rows mean.
void TRepresentantePreferencias::rgTipoAgenteClick() {
    const int item = rgTipoAgente->itemIndex();
    if (item != 0 && item != 1)
        return;
    tela_.gravaAntes();
    plat::Query bloco;
    // One statement serves the first choice and later ones. An agent without a grouping gets a new
    // row; for one that has it, the conflict on the agent's code turns the insert into an update
    // of the type. This relies on a unique constraint on CODIGO_REPRESENTANTE.
    bloco.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.AGRUPAMENTO_AGENTE (ID_AGRUPAMENTO_AGENTE, CODIGO_REPRESENTANTE,\n"
        "  TIPO_AGRUPAMENTO)\n"
        "VALUES (NEXTVAL('TALDA_VEN.SQ_AGRUPAMENTO_AGENTE'), CAST(:CODIGO AS numeric),\n"
        "  CAST(:TIPO AS numeric))\n"
        "ON CONFLICT (CODIGO_REPRESENTANTE) DO UPDATE SET TIPO_AGRUPAMENTO = "
        "EXCLUDED.TIPO_AGRUPAMENTO"));
    bloco.paramByName(QStringLiteral("CODIGO")).setValue(plat::Value(tela_.codigoRepresentante()));
    bloco.paramByName(QStringLiteral("TIPO")).setValue(item);
    bloco.execSql();
    representante::comitaTransacaoEntidade();
}

// The query is opened again after gravaAntes because a new agent has its code only from then on:
// Abre would have opened it with 0. Without the fresh parameter the appended row would sit in a
// list read for another code.
void TRepresentantePreferencias::b_adiciona_pedidosClick() {
    if (!b_adiciona_pedidos->isEnabled())
        return;
    tela_.gravaAntes();
    Q_Numeracao_Pedidos.close();
    Q_Numeracao_Pedidos.paramByName(QStringLiteral("CODIGO"))
        .setValue(plat::Value(tela_.codigoRepresentante()));
    Q_Numeracao_Pedidos.open();
    Q_Numeracao_Pedidos.append();
    grdNumeracaoPedidos->setFocus();
}

void TRepresentantePreferencias::b_exclui_pedidosClick() {
    if (!b_exclui_pedidos->isEnabled() || Q_Numeracao_Pedidos.isEmpty())
        return;
    tela_.gravaAntes();
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // The removal is only pending until GravaPendentes sends it, and afterPost does not run for a
    // removal, so the call is made here. With the block gone, another may be added.
    Q_Numeracao_Pedidos.remove();
    frame::GravaPendentes(Q_Numeracao_Pedidos);
    b_adiciona_pedidos->setEnabled(true);
}

void TRepresentantePreferencias::Abre() {
    Q_Numeracao_Pedidos.close();
    Q_Numeracao_Pedidos.paramByName(QStringLiteral("CODIGO"))
        .setValue(plat::Value(tela_.codigoRepresentante()));
    Q_Numeracao_Pedidos.open();
    // No grouping row gives null, which is shown as item 0, "Atacado", although nothing is stored
    // for the agent yet.
    const plat::Value agrupamento = representante::consultaValor(
        QStringLiteral("SELECT TIPO_AGRUPAMENTO FROM TALDA_VEN.AGRUPAMENTO_AGENTE\n"
                       " WHERE CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)"),
        {{"CODIGO", plat::Value(tela_.codigoRepresentante())}});
    // Shown from the stored row: not a choice, so nothing is written.
    rgTipoAgente->setItemIndex(agrupamento.isNull() ? 0 : int(agrupamento.toInt()));
}

// When the screen may not write, the button keeps the state it already had. Otherwise it follows
// the rows loaded: none turns it on, one turns it off.
void TRepresentantePreferencias::AplicaNumeracao() {
    if (tela_.escreve())
        b_adiciona_pedidos->setEnabled(Q_Numeracao_Pedidos.isEmpty());
}

}  // namespace roles

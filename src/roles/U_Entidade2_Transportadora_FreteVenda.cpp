/*
 * Builds and runs a page that edits two sets of data: a grid of freight methods per company, held
 * in its own query, and fee, remark and e-mail controls bound to the carrier's row, which belongs
 * to the screen behind tela_. The constructor sets up SQL and widgets but opens nothing; Abre()
 * loads the grid for the current carrier and MostraDaLinha() sets which controls are enabled. Grid
 * edits pass through refrescaDescricao(), which looks up names, then through the check before
 * posting, and are written as soon as they are posted or deleted. Edits to the carrier's row stay
 * in that row, and the handlers here do not post it.
 */
#include "roles/U_Entidade2_Transportadora_FreteVenda.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/GravaPendentes.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/RepresentanteComum.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Transportadora.h"

namespace roles {

namespace {

// These values double as grid column indexes, so their order must match the column list in
// monta(). For example cvCalculo is 2, the third column, ID_CALCULO_FRETE. Inserting a column in
// one place and not the other would send lookups to the wrong field.
enum ColunaFreteVenda { cvEmpresa, cvNome, cvCalculo, cvDescricao, cvTransbordo, cvDescTransbordo };

// The notification process whose templates go to carriers.
constexpr int kProcessoTransportadora = 3;

// Has the same signature as descricaoMetodo(), because refrescaDescricao() takes either one as a
// function pointer.
plat::Value nomeEmpresa(const plat::Value& codigo) {
    return frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                              QStringLiteral("CODIGO_EMPRESA"), QString(), codigo);
}

plat::Value descricaoMetodo(const plat::Value& id) {
    return frame::LookupValue(QStringLiteral("TALDA_VEN.CALCULO_FRETE"),
                              QStringLiteral("DESCRICAO"), QStringLiteral("ID_CALCULO_FRETE"),
                              QString(), id);
}

}  // namespace

// The query is configured before the widgets, since monta() binds the grid to its data source. No
// rows are read until Abre() supplies the carrier.
AbaFreteVenda::AbaFreteVenda(TF_Entidade2_Transportadora& tela, QWidget* pagina) : tela_(tela) {
    montaConsulta();
    monta(pagina);
}

void AbaFreteVenda::montaConsulta() {
    plat::Query& q = Q_Transportadora_Frete_Venda;
    q.setName(QStringLiteral("Q_Transportadora_Frete_Venda"));
    // Company and freight method are inner joins because BeforePost refuses a row without them.
    // The transhipment method is optional, so it needs the LEFT JOIN: with an inner join, a row
    // whose ID_CALCULO_TRANSBORDO is null would vanish from the grid.
    q.sql().setText(QStringLiteral(
        "SELECT F.ID_TRANSPORTADORA_FRETE_VENDA, F.SEQUENCIAL_TRANSPORTADORA, F.CODIGO_EMPRESA,\n"
        "       E.RAZAO_SOCIAL AS NOME_EMPRESA, F.ID_CALCULO_FRETE,\n"
        "       C.DESCRICAO AS DESCRICAO_CALCULO_FRETE, F.ID_CALCULO_TRANSBORDO,\n"
        "       CT.DESCRICAO AS DESCRICAO_CALCULO_TRANSBORDO\n"
        "  FROM TALDA_VEN.TRANSPORTADORA_FRETE_VENDA F\n"
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
        "  JOIN TALDA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE = F.ID_CALCULO_FRETE\n"
        "  LEFT JOIN TALDA_VEN.CALCULO_FRETE CT ON CT.ID_CALCULO_FRETE = F.ID_CALCULO_TRANSBORDO\n"
        " WHERE F.SEQUENCIAL_TRANSPORTADORA = CAST(:SEQUENCIAL_TRANSPORTADORA AS numeric)\n"
        " ORDER BY F.CODIGO_EMPRESA"));
    // Writes just the table's own columns. NOME_EMPRESA and the two descriptions come from the
    // joins and are for display.
    Upd_Transportadora_Frete_Venda.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.TRANSPORTADORA_FRETE_VENDA (ID_TRANSPORTADORA_FRETE_VENDA,\n"
        "  SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, ID_CALCULO_FRETE, ID_CALCULO_TRANSBORDO)\n"
        "VALUES (:ID_TRANSPORTADORA_FRETE_VENDA, :SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA,\n"
        "  :ID_CALCULO_FRETE, :ID_CALCULO_TRANSBORDO)"));
    // The row is found by the OLD_ value of its key, and the carrier is not among the columns set,
    // so an edit cannot move a row to another carrier.
    Upd_Transportadora_Frete_Venda.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.TRANSPORTADORA_FRETE_VENDA\n"
        "   SET CODIGO_EMPRESA = :CODIGO_EMPRESA, ID_CALCULO_FRETE = :ID_CALCULO_FRETE,\n"
        "       ID_CALCULO_TRANSBORDO = :ID_CALCULO_TRANSBORDO\n"
        " WHERE ID_TRANSPORTADORA_FRETE_VENDA = :OLD_ID_TRANSPORTADORA_FRETE_VENDA"));
    Upd_Transportadora_Frete_Venda.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_VEN.TRANSPORTADORA_FRETE_VENDA\n"
        " WHERE ID_TRANSPORTADORA_FRETE_VENDA = :OLD_ID_TRANSPORTADORA_FRETE_VENDA"));
    // With cached updates a post changes just the local copy; the afterPost and afterDelete
    // handlers below are what send the change to the database. Without them, edits would show in
    // the grid and be lost at the next Abre().
    q.setCachedUpdates(true);
    q.setUpdateObject(&Upd_Transportadora_Frete_Venda);
    // Key and carrier are filled in as soon as the row opens, because neither has a column in the
    // grid where the user could enter it. The carrier is read from the screen at that moment, so
    // the screen must already be on the right one.
    q.afterInsert = [this](plat::DataSet& s) {
        Campo(s, "ID_TRANSPORTADORA_FRETE_VENDA")
            .setValue(plat::Value(frame::NextSequenceValue(
                QStringLiteral("TALDA_VEN.SQ_TRANSPORTADORA_FRETE_VENDA"))));
        Campo(s, "SEQUENCIAL_TRANSPORTADORA").setValue(plat::Value(tela_.CodigoTransportadora()));
    };
    q.beforePost = [this](plat::DataSet&) { Q_Transportadora_Frete_VendaBeforePost(); };
    q.afterPost = [](plat::DataSet& s) { frame::GravaPendentes(s); };
    q.afterDelete = [](plat::DataSet& s) { frame::GravaPendentes(s); };
}

void AbaFreteVenda::monta(QWidget* p) {
    auto* coluna = new QVBoxLayout(p);
    b_adiciona = representante::botao("b_adiciona", "A&diciona", p);
    b_modifica = representante::botao("b_modifica", "M&odifica", p);
    b_exclui = representante::botao("b_exclui", "E&xclui", p);
    representante::barra(coluna, {b_adiciona, b_modifica, b_exclui});
    std::vector<plat::GridColumn> colunas = {
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 70},
        {QStringLiteral("NOME_EMPRESA"), QStringLiteral("Nome"), 200},
        {QStringLiteral("ID_CALCULO_FRETE"), QStringLiteral("Método Cálculo"), 100},
        {QStringLiteral("DESCRICAO_CALCULO_FRETE"), QStringLiteral("Descrição"), 180},
        {QStringLiteral("ID_CALCULO_TRANSBORDO"), QStringLiteral("Método Transbordo"), 110},
        {QStringLiteral("DESCRICAO_CALCULO_TRANSBORDO"),
         QStringLiteral("Descrição Cálculo Transbordo"), 200}};
    // Names and descriptions follow from the codes, through the joins or refrescaDescricao(), so
    // typing into them would change nothing that is stored.
    for (int c : {cvNome, cvDescricao, cvDescTransbordo})
        colunas[size_t(c)].readOnly = true;
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), p);
    DBGrid2->setColumns(std::move(colunas));
    DBGrid2->setDataSource(&DS_Transportadora_Frete_Venda);
    coluna->addWidget(DBGrid2, 1);
    lblPesquisa = new plat::Label(QStringLiteral("lblPesquisa"), QString(), p);
    coluna->addWidget(lblPesquisa);
    montaTaxaEEmail(p, coluna);

    b_adiciona->onClick = [this](QWidget&) { b_adicionaClick(); };
    b_modifica->onClick = [this](QWidget&) { b_modificaClick(); };
    b_exclui->onClick = [this](QWidget&) { b_excluiClick(); };
    DBGrid2->onColumnLookup = [this](plat::DBGrid&, int c) { DBGrid2EditButtonClick(c); };
    // The column passed in is the one being left, while selectedIndex() is read for the one now
    // selected. The first call refreshes the description of the old cell, the second shows the
    // hint of the new one.
    DBGrid2->onColExit = [this](plat::DBGrid& g, int c) {
        DBGrid2ColExit(c);
        DBGrid2ColEnter(g.selectedIndex());
    };
    // Coming into the grid need not change the column, so the hint is also set here from the
    // column already selected.
    DBGrid2->onEnter = [this](QWidget&) { DBGrid2ColEnter(DBGrid2->selectedIndex()); };
    // The menu entries call the same handlers as the buttons. A shortcut does not go through the
    // button, which is why those handlers test isEnabled() themselves.
    TF_Entidade2_Transportadora::MenuDaLista(
        DBGrid2, {{"A&diciona", "Ins", [this] { b_adicionaClick(); }},
                  {"M&odifica", "Alt+Enter", [this] { b_modificaClick(); }},
                  {"E&xclui", "Ctrl+Del", [this] { b_excluiClick(); }}});
}

void AbaFreteVenda::montaTaxaEEmail(QWidget* p, QVBoxLayout* coluna) {
    // These controls are bound to the carrier's row, not to the grid's query, so their changes are
    // saved or cancelled together with that row.
    plat::DataSource* ds = &tela_.DsqryTransportadora;
    // Makes a check box that stores "1" or "0" in the carrier's field. The liberaTaxa() call in
    // MostraDaLinha() relies on this when it compares the field with 1.
    const auto marca = [&](const char* nome, const char* legenda, const char* campo) {
        auto* c = new plat::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(legenda), p);
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataField(ds, QString::fromLatin1(campo));
        return c;
    };
    auto* grade = new QGridLayout;
    int linha = 0;
    cbAceitaObsSubcontrato = marca("cbAceitaObsSubcontrato", "Aceita Observação de Subcontrato",
                                   "ACEITA_OBS_SUBCONTRATO");
    grade->addWidget(cbAceitaObsSubcontrato, linha++, 0, 1, 4);
    CbDescontarTaxaMonitoramento =
        marca("CbDescontarTaxaMonitoramento", "Descontar Taxa de Monitoramento",
              "DESCONTAR_TAXA_MONITORAMENTO");
    grade->addWidget(CbDescontarTaxaMonitoramento, linha++, 0, 1, 4);
    edtTaxaMonitoramento = new plat::DBEdit(QStringLiteral("edtTaxaMonitoramento"), p);
    edtTaxaMonitoramento->setDataField(ds, QStringLiteral("TAXA_MONITORAMENTO"));
    registry::LinhaGrade(grade, linha, QStringLiteral("Taxa de Monitoramento a Descontar"),
                         {edtTaxaMonitoramento});
    rgFormaDesconto = new plat::DBRadioGroup(QStringLiteral("rgFormaDesconto"),
                                             QStringLiteral("Forma de Desconto"), p);
    rgFormaDesconto->setItems({QStringLiteral("Romaneio"), QStringLiteral("Pedido")}, 2);
    // Stored values pair with the captions by position: Romaneio is saved as R and Pedido as P.
    // Reordering one list without the other would swap the meaning of stored rows.
    rgFormaDesconto->values = {QStringLiteral("R"), QStringLiteral("P")};
    rgFormaDesconto->setDataField(ds, QStringLiteral("FORMA_DESCONTO"));
    grade->addWidget(rgFormaDesconto, linha++, 0, 1, 4);
    auto* tipos = new plat::GroupBox(QStringLiteral("gbTiposProdutos"),
                                     QStringLiteral("Tipos de Produtos"), p);
    auto* tiposLinha = new QHBoxLayout(tipos);
    cbComestivel = marca("cbComestivel", "Comestíveis", "TIPO_COMESTIVEL");
    cbNaoComestivel = marca("cbNaoComestivel", "Não Comestíveis", "TIPO_NAO_COMESTIVEL");
    // marca() creates its boxes on the page, so these two are moved into the group box before its
    // layout takes them.
    cbComestivel->setParent(tipos);
    cbNaoComestivel->setParent(tipos);
    tiposLinha->addWidget(cbComestivel);
    tiposLinha->addWidget(cbNaoComestivel);
    grade->addWidget(tipos, linha++, 0, 1, 4);
    ckbEnviarEmailTransp = marca("ckbEnviarEmailTransp", "Enviar email para Transportadora",
                                 "ENVIAR_EMAIL_TRANSPORTADORA");
    grade->addWidget(ckbEnviarEmailTransp, linha++, 0, 1, 4);
    edtAutoTextoTransp = new plat::DBEdit(QStringLiteral("edtAutoTextoTransp"), p);
    edtAutoTextoTransp->setDataField(ds, QStringLiteral("ID_AUTO_TEXTO"));
    btnAutoTextoTransp =
        new plat::SpeedButton(QStringLiteral("btnAutoTextoTransp"), QStringLiteral("..."), p);
    txtAutoTextoTransp = new plat::DBText(QStringLiteral("txtAutoTextoTransp"), p);
    txtAutoTextoTransp->setDataField(ds, QStringLiteral("DESCRICAO_AUTO_TEXTO"));
    Destaca(txtAutoTextoTransp);
    registry::LinhaGrade(grade, linha, QStringLiteral("Auto Texto"),
                         {edtAutoTextoTransp, btnAutoTextoTransp, txtAutoTextoTransp});
    coluna->addLayout(grade);

    CbDescontarTaxaMonitoramento->onClick = [this](QWidget&) {
        CbDescontarTaxaMonitoramentoClick();
    };
    ckbEnviarEmailTransp->onClick = [this](QWidget&) { controlaCheckEnvEmail(); };
    LigaPesquisa(
        edtAutoTextoTransp, btnAutoTextoTransp, [this] { btnAutoTextoTranspClick(); },
        [this] { edtAutoTextoTranspExit(); });
}

// Closes and reopens the query so that the parameter takes the current carrier. Must be called
// each time the screen moves to another one, otherwise the grid keeps the former carrier's rows.
void AbaFreteVenda::Abre() {
    plat::Query& q = Q_Transportadora_Frete_Venda;
    // A row still being typed is dropped here, not posted. A caller that wants to keep it has to
    // call PostaPendente() first.
    if (q.active() && q.editing())
        q.cancel();
    q.close();
    q.paramByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
        .setValue(plat::Value(tela_.CodigoTransportadora()));
    q.open();
    lblPesquisa->setText(QString());
}

void AbaFreteVenda::MostraDaLinha() {
    // Reads the field and not the check box, and any value other than 1 locks the fee controls.
    // Nothing is cleared on this path, unlike in the click handler, so showing a row does not
    // alter its fee data.
    liberaTaxa(Campo(tela_.QryTransportadora, "DESCONTAR_TAXA_MONITORAMENTO").asInteger() == 1);
    // This one goes by the check box, so it must run once the box already shows the row. If the
    // row is in edit and the box is off, it also clears the template.
    controlaCheckEnvEmail();
}

void AbaFreteVenda::PostaPendente() {
    // The post runs the BeforePost check, so an unfinished row is cancelled instead of saved and
    // an unknown code brings up its message. A closed query is skipped.
    if (Q_Transportadora_Frete_Venda.active() && Q_Transportadora_Frete_Venda.editing())
        Q_Transportadora_Frete_Venda.post();
}

// ---------------------------------------------------------------- company rows

void AbaFreteVenda::b_adicionaClick() {
    if (!b_adiciona->isEnabled())
        return;
    // Company rows go to the database at once and carry the carrier's code, so the carrier's own
    // new row is dealt with before a company row is opened.
    tela_.GravaLinhaNova();
    // The row being typed goes through its own check and post before append() opens another.
    PostaPendente();
    Q_Transportadora_Frete_Venda.append();
    DBGrid2->setSelectedIndex(cvEmpresa);
    TF_Entidade2_Transportadora::Foca(DBGrid2);
}

void AbaFreteVenda::b_modificaClick() {
    plat::Query& q = Q_Transportadora_Frete_Venda;
    // With no rows there is nothing to edit, and this button, unlike the lookup in the grid, does
    // not start a new row.
    if (!b_modifica->isEnabled() || q.isEmpty())
        return;
    tela_.GravaLinhaNova();
    // A row already being typed is left as it stands, so pressing the button again loses nothing.
    if (!q.editing())
        q.edit();
    DBGrid2->setSelectedIndex(cvEmpresa);
    TF_Entidade2_Transportadora::Foca(DBGrid2);
}

void AbaFreteVenda::b_excluiClick() {
    plat::Query& q = Q_Transportadora_Frete_Venda;
    if (!b_exclui->isEnabled() || q.isEmpty())
        return;
    if (plat::messageBox(QStringLiteral("Deseja excluir o registro?"), QStringLiteral("Atenção"),
                         plat::MsgType::Warning, plat::Btn::YesNo) != plat::mrYes)
        return;
    // A row still being inserted was never written, so cancelling it is enough. Any other row is
    // removed, and afterDelete sends the deletion to the database.
    if (q.state() == plat::DataSet::State::Insert) {
        q.cancel();
        return;
    }
    q.remove();
}

void AbaFreteVenda::DBGrid2ColEnter(int coluna) {
    // Columns without a lookup get a single blank, which replaces the hint of the column left
    // before.
    QString dica = QStringLiteral(" ");
    if (coluna == cvEmpresa)
        dica = QStringLiteral("F3 - Pesquisa Empresa ");
    else if (coluna == cvCalculo || coluna == cvTransbordo)
        dica = QStringLiteral("F3 - Pesquisa Método Cálculo ");
    lblPesquisa->setText(dica);
}

void AbaFreteVenda::DBGrid2EditButtonClick(int coluna) {
    if (coluna != cvEmpresa && coluna != cvCalculo && coluna != cvTransbordo)
        return;
    plat::Query& q = Q_Transportadora_Frete_Venda;
    // Both method columns choose from the same list, CALCULO_FRETE; they differ just in the field
    // that receives the code.
    frame::PesquisaCampo c;
    if (coluna == cvEmpresa) {
        c.sql = QStringLiteral(
            " SELECT codigo_empresa \"Código\"        ,razao_social \"Nome\"        FROM "
            "talda_fis.empresa        ORDER BY CODIGO_EMPRESA        ");
    } else {
        c.sql = QStringLiteral(
            "SELECT id_calculo_frete \"Código\", descricao \"Descrição\"\n"
            "  FROM talda_ven.calculo_frete\n"
            " ORDER BY id_calculo_frete");
    }
    const plat::Value escolhido = frame::PesquisaValor(c);
    // Leaving without a choice returns before the row is put in edit, so opening the search and
    // giving up changes nothing.
    if (escolhido.isNull())
        return;
    // On an empty grid the choice starts a new row, which gets its key and carrier from
    // afterInsert. Otherwise the current row is edited.
    if (!q.editing()) {
        if (q.isEmpty())
            q.append();
        else
            q.edit();
    }
    const char* campo = coluna == cvEmpresa   ? "CODIGO_EMPRESA"
                        : coluna == cvCalculo ? "ID_CALCULO_FRETE"
                                              : "ID_CALCULO_TRANSBORDO";
    Campo(q, campo).setValue(escolhido);
    // Setting the field from code does not leave the cell, so the description is refreshed here
    // and not by DBGrid2ColExit().
    refrescaDescricao(coluna);
}

void AbaFreteVenda::refrescaDescricao(int coluna) {
    plat::DataSet& q = Q_Transportadora_Frete_Venda;
    // Copies the name found for a code into the display field beside it. With ID_CALCULO_FRETE at
    // 5, for instance, descricaoMetodo(5) supplies DESCRICAO_CALCULO_FRETE. BeforePost counts on
    // an unknown code leaving that field empty. Columns that hold no code match none of the
    // branches below.
    const auto refresca = [&](const char* codigo, const char* mostrado,
                              plat::Value (*busca)(const plat::Value&)) {
        const plat::Value valor = Campo(q, codigo).value();
        if (!valor.isNull() && !valor.toString().trimmed().isEmpty())
            Campo(q, mostrado).setValue(busca(valor));
    };
    if (coluna == cvEmpresa)
        refresca("CODIGO_EMPRESA", "NOME_EMPRESA", &nomeEmpresa);
    else if (coluna == cvCalculo)
        refresca("ID_CALCULO_FRETE", "DESCRICAO_CALCULO_FRETE", &descricaoMetodo);
    else if (coluna == cvTransbordo)
        refresca("ID_CALCULO_TRANSBORDO", "DESCRICAO_CALCULO_TRANSBORDO", &descricaoMetodo);
}

void AbaFreteVenda::DBGrid2ColExit(int coluna) {
    plat::Query& q = Q_Transportadora_Frete_Venda;
    if (!q.active() || q.isEmpty())
        return;
    // The refresh writes into the row, so the row must be in edit first. The test avoids calling
    // edit() on a row already being inserted or changed.
    if (!q.editing())
        q.edit();
    refrescaDescricao(coluna);
}

// A row without company or method is a line left unfinished: it goes
// without a word.
void AbaFreteVenda::Q_Transportadora_Frete_VendaBeforePost() {
    plat::DataSet& q = Q_Transportadora_Frete_Venda;
    if (TF_Entidade2_Transportadora::VazioOuZero(Campo(q, "CODIGO_EMPRESA")) ||
        TF_Entidade2_Transportadora::VazioOuZero(Campo(q, "ID_CALCULO_FRETE"))) {
        // The row is cancelled before aborting because aborting alone would stop the post but
        // leave the unfinished row open in the grid.
        q.cancel();
        frame::aborta();
    }
    // A post can come while the cursor is still in the cell just typed, so the names are looked up
    // again here and the tests below do not judge an old description. The transhipment method is
    // optional and is not checked.
    refrescaDescricao(cvCalculo);
    refrescaDescricao(cvEmpresa);
    // Here the row is not cancelled: the post stops and the row stays in edit, so the user can
    // correct the code. If both codes are unknown, the method is reported first.
    if (Campo(q, "DESCRICAO_CALCULO_FRETE").asString().trimmed().isEmpty()) {
        plat::messageBox(QStringLiteral("Método Calculo Informado não cadastrado!"),
                         QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
        frame::aborta();
    }
    if (Campo(q, "NOME_EMPRESA").asString().trimmed().isEmpty()) {
        plat::messageBox(QStringLiteral("Empresa Informada não cadastrada!"),
                         QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
        frame::aborta();
    }
}

// ---------------------------------------------------------------- fee and e-mail

void AbaFreteVenda::liberaTaxa(bool ligado) {
    // The list type is spelled out because the controls are of different classes and share just
    // the QWidget base. The check box that rules them is not in the list, or it could not be
    // switched on again.
    for (QWidget* w : std::initializer_list<QWidget*>{edtTaxaMonitoramento, rgFormaDesconto,
                                                      cbComestivel, cbNaoComestivel})
        w->setEnabled(ligado);
}

void AbaFreteVenda::CbDescontarTaxaMonitoramentoClick() {
    const bool ligado = CbDescontarTaxaMonitoramento->isChecked();
    liberaTaxa(ligado);
    if (ligado)
        return;
    // Values are cleared only while the carrier's row is in edit. On a row just being shown, the
    // controls are locked and the data is left alone.
    plat::DataSet& t = tela_.QryTransportadora;
    if (!t.editing())
        return;
    // Removes what the locked controls would otherwise still hold: the product types go back to 0,
    // their unchecked value, and the fee becomes null.
    Campo(t, "TIPO_COMESTIVEL").setValue(0);
    Campo(t, "TIPO_NAO_COMESTIVEL").setValue(0);
    Campo(t, "TAXA_MONITORAMENTO").clear();
}

void AbaFreteVenda::controlaCheckEnvEmail() {
    const bool ligado = ckbEnviarEmailTransp->isChecked();
    // The edit is made read-only and grey, not disabled. Taking away its focus policy as well
    // keeps the user from entering it, and so from running the lookup on leaving it.
    edtAutoTextoTransp->setReadOnly(!ligado);
    edtAutoTextoTransp->setColor(ligado ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
    edtAutoTextoTransp->setFocusPolicy(ligado ? Qt::StrongFocus : Qt::NoFocus);
    btnAutoTextoTransp->setEnabled(ligado);
    plat::DataSet& t = tela_.QryTransportadora;
    // The template is cleared just when the notice is off and the row is in edit, so a call from
    // MostraDaLinha() on a row not being edited does not touch it.
    if (ligado || !t.editing())
        return;
    Campo(t, "ID_AUTO_TEXTO").clear();
    Campo(t, "DESCRICAO_AUTO_TEXTO").clear();
}

void AbaFreteVenda::btnAutoTextoTranspClick() {
    // LigaPesquisa() ties this handler to the edit as well as the button, so the button's state is
    // tested here to keep the search shut while the notice is off.
    if (!btnAutoTextoTransp->isEnabled())
        return;
    frame::PesquisaCampo c;
    c.edit = edtAutoTextoTransp;
    // The process number is written out in this SQL, while edtAutoTextoTranspExit() uses
    // kProcessoTransportadora. The two must change together, or the list would offer templates
    // that the check then refuses.
    c.sql = QStringLiteral(
        "SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",   "
        "                        ATXT.ASSUNTO \"Assunto\"                       FROM "
        "TALDA.AUTO_TEXTO ATXT                       WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 3 "
        "ORDER BY ATXT.ID_AUTO_TEXTO");
    c.campo = QStringLiteral("ID_AUTO_TEXTO");
    // The exit handler is handed over too, so that a chosen code gets its name by the same lookup
    // as a typed one.
    c.saida = [this] { edtAutoTextoTranspExit(); };
    frame::Pesquisa(tela_.QryTransportadora, c, [this] { tela_.EditaLinha(); });
}

void AbaFreteVenda::edtAutoTextoTranspExit() {
    plat::DataSet& t = tela_.QryTransportadora;
    // Passing through the edit without changing the row does no lookup and gives no warning.
    if (!t.editing())
        return;
    const plat::Value id = Campo(t, "ID_AUTO_TEXTO").value();
    // The template may be left blank: its name is cleared and no message appears.
    if (id.isNull() || id.toString().trimmed().isEmpty()) {
        Campo(t, "DESCRICAO_AUTO_TEXTO").clear();
        return;
    }
    // The extra condition becomes "ID_PROCESSO_NOTIFICACAO = 3", so a template that exists but
    // belongs to another process counts as not found.
    const plat::Value nome = frame::LookupValue(
        QStringLiteral("TALDA.AUTO_TEXTO"), QStringLiteral("NOME"), QStringLiteral("ID_AUTO_TEXTO"),
        QStringLiteral("ID_PROCESSO_NOTIFICACAO = %1").arg(kProcessoTransportadora), id);
    if (nome.isNull()) {
        // The old name is cleared before the warning so it does not stand beside a code it does
        // not belong to. Focus is moved before aborta(), since nothing after that call is meant to
        // run.
        Campo(t, "DESCRICAO_AUTO_TEXTO").clear();
        frame::aviso(QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
        edtAutoTextoTransp->setFocus();
        frame::aborta();
    }
    Campo(t, "DESCRICAO_AUTO_TEXTO").setValue(nome);
}

}  // namespace roles

/*
 * Builds the client screen's delivery-place, instruction, species, occurrence and agent lists and
 * carries out their buttons' actions. montaSatelitesCobranca links the queries, sets the columns
 * and connects buttons and menus to the click methods. A click method first tests its button, then
 * in many cases saves the client, and last hands the row to an editor form. Instructions, species
 * and occurrences share acaoLinhaCobranca, while delivery places and agents have methods of their
 * own. Agent links are stamped as excluded instead of deleted, and AtualizaDataExclusaoAgente can
 * bring such a link back.
 */
#include "registry/U_Entidade2_Cliente.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/GravaPendentes.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "registry/U_Entidade2_Cliente_Agente.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_Entidade2_Cliente_Local_Entrega.h"
#include "registry/U_Entidade2_Detalhe_Interno.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's collection lists: delivery places, collection
// instructions and species, occurrences and sales agents.

namespace registry {

using namespace cliente_interno;

namespace {

// These three tables are indexed by int(acao), so their order must follow the values of
// AcaoSatelite: add, change, delete. A new value there needs an entry in each.
const char* const kBotoesInstrucao[] = {"SpeedButton7", "SpeedButton9", "SpeedButton10"};
const char* const kBotoesEspecie[] = {"SpeedButton11", "SpeedButton12", "SpeedButton13"};
const char* const kBotoesOcorrencia[] = {"SpeedButton14", "SpeedButton15", "SpeedButton16"};

// A grid row deleted and written at once, without a commit.
void excluiLinhaCobranca(plat::Query& q) {
    // A closed or empty list ends quietly here, before the question is asked.
    if (!q.active() || q.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    q.remove();
    frame::GravaPendentes(q);
}

// Adds or changes a row in an editor made for this one action, or deletes it.
template <class Editor>
void acaoLinhaCobranca(TF_Entidade2_Cliente* tela, plat::Query& q,
                       TF_Entidade2_Cliente::AcaoSatelite acao) {
    // Deleting needs no editor, so none is made on this path.
    if (acao == TF_Entidade2_Cliente::AcaoSatelite::Exclui) {
        excluiLinhaCobranca(q);
        return;
    }
    auto* editor = plat::Form::create<Editor>(tela);
    // The editor has to be released on both ways out. An error is passed on unchanged, so the
    // caller still sees an aborted or failed save.
    try {
        if (acao == TF_Entidade2_Cliente::AcaoSatelite::Adiciona)
            editor->NovoRegistro(q);
        else
            editor->AlteraRegistro(q);
    } catch (...) {
        editor->release();
        throw;
    }
    editor->release();
}

}  // namespace

// ---------------------------------------------------------------- collection satellites

// The delivery places, instructions, species, occurrences and agents: their
// statements, grids, menus and buttons.
void TF_Entidade2_Cliente::montaSatelitesCobranca() {
    montaLocalEntrega();
    // Each editor class supplies the statement of its own list through a static LigaConsulta, so
    // the queries are linked before the grids get their columns and without an editor being made.
    TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::LigaConsulta(*this);
    TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::LigaConsulta(*this);
    TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::LigaConsulta(*this);
    TF_Entidade2_Cliente_Agente::LigaConsulta(*this);
    using Colunas = std::vector<std::pair<const char*, const char*>>;
    // Field names are plain ASCII, but the titles carry accents and must go through fromUtf8. The
    // grid is used untested, so a name passed here has to belong to a grid that satelite can find.
    const auto colunas = [this](const char* grade, const Colunas& cols, bool ordena) {
        plat::DBGrid* g = satelite(QString::fromLatin1(grade));
        std::vector<plat::GridColumn> lista;
        for (const auto& [campo, titulo] : cols)
            lista.emplace_back(QString::fromLatin1(campo), QString::fromUtf8(titulo), 110);
        g->setColumns(lista);
        if (ordena)
            g->onTitleClick = forms::CliqueTituloGrid;
    };
    colunas("DBGrid6",
            {{"CODIGO_INSTRUCAO_COBRANCA", "Instrução"},
             {"DESCRICAO", "Descrição"},
             {"COMPLEMENTO", "Complemento"}},
            true);
    colunas("DBGrid7",
            {{"ID_ESPECIE_COBRANCA", "Espécie"},
             {"DESCRICAO_ESPECIE_COBRANCA", "Descrição"},
             {"TIPO_COBRANCA", "Tipo"},
             {"DESCRICAO_PADRAO", "Padrão"}},
            true);
    colunas("DBGrid8",
            {{"DATA", "Data"},
             {"USUARIO", "Usuário"},
             {"HISTORICO_REDUZIDO", "Histórico"},
             {"DESC_TIPO_CONSULTA", "Consulta"},
             {"NOME_ARQUIVO", "Anexo"}},
            false);
    colunas("DBGrid1",
            {{"CODIGO_REPRESENTANTE", "Código"},
             {"FANTASIA", "Fantasia"},
             {"ROTA_VISITA", "Rota"},
             {"SEQUENCIA_VISITA", "Seq. Visita"},
             {"DESCRICAO_PERIODICIDADE", "Periodicidade"},
             {"DESC_DIA_VISITA", "Dia Semana"},
             {"DESC_DIA_VISITA2", "Dia Semana 2"},
             {"DIA_MES_VISITA", "Dia do Mês"}},
            false);
    // The lists that sort by a click on a column title.
    for (const char* grade : {"DBGrid10", "DBGrid11", "DBGrid12", "DBGrid17"}) {
        // Unlike the grids above, these may be absent, and then they are skipped.
        if (plat::DBGrid* g = satelite(QString::fromLatin1(grade)))
            g->onTitleClick = forms::CliqueTituloGrid;
    }
    // Binds one click method to the three actions, in the order add, change, delete. The member
    // pointer is captured by value, as the lambdas outlive this call.
    const auto tres = [this](void (TF_Entidade2_Cliente::*acao)(AcaoSatelite)) {
        return std::vector<std::function<void()>>{
            [this, acao] { (this->*acao)(AcaoSatelite::Adiciona); },
            [this, acao] { (this->*acao)(AcaoSatelite::Modifica); },
            [this, acao] { (this->*acao)(AcaoSatelite::Exclui); }};
    };
    ligaSatelite("DBGrid6", "PopupMenu4", tres(&TF_Entidade2_Cliente::SpeedButton7Click));
    ligaSatelite("DBGrid7", "PopupMenu5", tres(&TF_Entidade2_Cliente::SpeedButto11Click));
    ligaSatelite("DBGrid8", "PopupMenu7", tres(&TF_Entidade2_Cliente::SpeedButton14Click));
    // The agents' actions differ too much to share one method with an action argument, so three
    // separate methods are passed in the same order.
    ligaSatelite("DBGrid1", "PopupMenu3",
                 {[this] { SpeedButton1Click(); }, [this] { SpeedButton8Click(); },
                  [this] { SpeedButton3Click(); }});
    const std::pair<const char*, const char*> titulos[] = {
        {"SpeedButton7", "&Adiciona"}, {"SpeedButton9", "&Modifica"}, {"SpeedButton10", "&Exclui"},
        {"SpeedButton11", "Adiciona"}, {"SpeedButton12", "Modifica"}, {"SpeedButton13", "Exclui"},
        {"SpeedButton14", "Adiciona"}, {"SpeedButton15", "Modifica"}, {"SpeedButton16", "Exclui"},
        {"SpeedButton1", "Adiciona"},  {"SpeedButton8", "Modifica"},  {"SpeedButton3", "Exclui"}};
    // Each button is looked up by name and used untested, so this has to come after the code that
    // makes the buttons.
    for (const auto& [nome, titulo] : titulos)
        botaoSatelite(QString::fromLatin1(nome))->setText(QString::fromLatin1(titulo));
    plat::SpeedButton* exclui = botaoSatelite(QStringLiteral("SpeedButton3"));
    auto* detalhes = new plat::SpeedButton(QStringLiteral("SpeedButton17"),
                                           QStringLiteral("Detalhes"), exclui->parentWidget());
    // Details goes right after the delete button: if that stands at index 2 of its bar, the new
    // one gets index 3. The cast is unchecked, so the bar's layout must remain a QHBoxLayout.
    auto* barra = static_cast<QHBoxLayout*>(exclui->parentWidget()->layout());
    barra->insertWidget(barra->indexOf(exclui) + 1, detalhes);
    detalhes->onClick = [this](QWidget&) { SpeedButton17Click(); };
    // The agent editor is made once and kept, unlike the other lists' editors, which are made for
    // one action and released. It is owned by this screen.
    F_Agente = plat::Form::create<TF_Entidade2_Cliente_Agente>(this);
}

// Gives null when no button bears the name. The click methods use the result at once, so a
// button's name and the text passed here must be changed together.
plat::SpeedButton* TF_Entidade2_Cliente::botaoCobranca(const char* nome) const {
    return findChild<plat::SpeedButton*>(QString::fromLatin1(nome));
}

void TF_Entidade2_Cliente::montaLocalEntrega() {
    TF_Entidade2_Cliente_Local_Entrega::LigaConsulta(*this);
    auto* grupo = new plat::GroupBox(QStringLiteral("gbLocalEntrega"),
                                     QStringLiteral("Local de Entrega"), tsEnderecoCobranca);
    auto* v = new QVBoxLayout(grupo);
    auto* barra = new QWidget(grupo);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    // Makes a button, ties it to a member function without arguments and adds it to the bar, so
    // the order of the calls is the order on screen. The references it captures are used only
    // while this method runs; the click handler copies what it needs.
    const auto botao = [&](const char* nome, const char* titulo,
                           void (TF_Entidade2_Cliente::*acao)()) {
        auto* b =
            new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(titulo), barra);
        b->onClick = [this, acao](QWidget&) { (this->*acao)(); };
        h->addWidget(b);
        return b;
    };
    botao("SpeedButton2", "&Adiciona", &TF_Entidade2_Cliente::sbInsLocalEntregaClick);
    plat::SpeedButton* modifica =
        botao("SpeedButton4", "&Modifica", &TF_Entidade2_Cliente::sbEditLocalEntregaClick);
    botao("SpeedButton5", "&Exclui", &TF_Entidade2_Cliente::sbDelLocalEntregaClick);
    h->addStretch();
    view_LocalEntrega = new plat::BandedGridView(QStringLiteral("view_LocalEntrega"), grupo);
    view_LocalEntrega->setBands({plat::GridBand(QStringLiteral("Local de Entrega")),
                                 plat::GridBand(QStringLiteral("Cobrança")),
                                 plat::GridBand(QStringLiteral("Localização"))});
    // banda is an index into the bands set just above. CNPJ_COBRANCA has 1, so it stands under
    // Cobrança, and LATITUDE has 2, so it stands under Localização. Reordering the bands means
    // renumbering this table.
    const struct {
        const char* campo;
        const char* titulo;
        int banda;
    } colunas[] = {{"CODIGO_LOCAL", "Local", 0},
                   {"ENDERECO", "Endereço", 0},
                   {"NUMERO", "Número", 0},
                   {"BAIRRO", "Bairro", 0},
                   {"CIDADE", "Cidade", 0},
                   {"UF", "UF", 0},
                   {"CEP", "CEP", 0},
                   {"TELEFONE", "Telefone", 0},
                   {"CNPJ_COBRANCA", "CNPJ Cobrança", 1},
                   {"INSCRICAO_ESTADUAL", "Inscrição Estadual", 1},
                   {"NUMERO_MATRICULA", "Número Matrícula", 1},
                   {"ITINERARIO", "Itinerário", 1},
                   {"RAZAO_SOCIAL", "Razão Social", 1},
                   {"LATITUDE", "Latitude", 2},
                   {"LONGITUDE", "Longitude", 2},
                   {"PONTO_REFERENCIA", "Ponto de Referência", 2}};
    std::vector<plat::GridViewColumn> cols;
    for (const auto& c : colunas) {
        plat::GridViewColumn col(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), 100);
        col.band = c.banda;
        cols.push_back(col);
    }
    // The map column has no field behind it, so it cannot be sorted and is known by its name. That
    // name must stay equal to the one tested in hasCellButton, or the cell loses its button.
    plat::GridViewColumn mapa(QString(), QStringLiteral("Mapa"), 40);
    mapa.name = QStringLiteral("view_LocalEntregaLocalizacao");
    mapa.band = 2;
    mapa.sortable = false;
    cols.push_back(mapa);
    view_LocalEntrega->setColumns(cols);
    view_LocalEntrega->setDataSource(&dsLocalEntrega);
    view_LocalEntrega->setReadOnly(true);
    view_LocalEntrega->setToolTip(QStringLiteral("Visualizar Localização"));
    view_LocalEntrega->hasCellButton = [](int, const plat::GridViewColumn& c) {
        return c.name == QLatin1String("view_LocalEntregaLocalizacao");
    };
    view_LocalEntrega->onCellButtonClick = [this](int, const plat::GridViewColumn&) {
        view_LocalEntregaLocalizacaoPropertiesButtonClick();
    };
    // The double click goes through the change button, so it does nothing while that button is
    // disabled and otherwise takes the same path as a click.
    view_LocalEntrega->onDblClick = [modifica](QWidget&) {
        if (modifica->isEnabled())
            modifica->click();
    };
    v->addWidget(barra);
    v->addWidget(view_LocalEntrega, 1);
    // Needs the tab to have a QVBoxLayout already, as the cast does not check it. The stretch of 1
    // lets the group take the spare height.
    static_cast<QVBoxLayout*>(tsEnderecoCobranca->layout())->addWidget(grupo, 1);
}

void TF_Entidade2_Cliente::sbInsLocalEntregaClick() {
    editaLocalEntrega("SpeedButton2", true);
}

void TF_Entidade2_Cliente::sbEditLocalEntregaClick() {
    editaLocalEntrega("SpeedButton4", false);
}

// The place is added or changed whether or not the client could be saved;
// its editor is made for the one action.
void TF_Entidade2_Cliente::editaLocalEntrega(const char* botao, bool novo) {
    // The button's state decides whether the action may run, whichever path led here.
    if (!botaoCobranca(botao)->isEnabled())
        return;
    SalvaClienteAntes();
    // The editor has no owner, so the release calls below are what disposes of it; both the normal
    // and the failing way out need one.
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Local_Entrega>(nullptr);
    try {
        if (novo)
            editor->NovoRegistro(qryLocalEntrega);
        else
            editor->AlteraRegistro(qryLocalEntrega);
    } catch (...) {
        editor->release();
        throw;
    }
    editor->release();
}

// Unlike adding and changing, deleting does not save the client first. An empty list gets a
// warning here, and the deletion itself is left to the editor's ExcluiRegistro rather than to
// excluiLinhaCobranca.
void TF_Entidade2_Cliente::sbDelLocalEntregaClick() {
    if (!botaoCobranca("SpeedButton5")->isEnabled())
        return;
    if (!qryLocalEntrega.active() || qryLocalEntrega.isEmpty()) {
        plat::messageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"),
                         QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning,
                         plat::Btn::Ok);
        return;
    }
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Local_Entrega>(nullptr);
    try {
        editor->ExcluiRegistro(qryLocalEntrega);
    } catch (...) {
        editor->release();
        throw;
    }
    editor->release();
}

// The place on the map, by the same road as the screen's own map buttons;
// the place's coordinates go out as stored.
void TF_Entidade2_Cliente::view_LocalEntregaLocalizacaoPropertiesButtonClick() {
    mostraNoMapa(textoCliente(qryLocalEntrega, "LATITUDE"),
                 textoCliente(qryLocalEntrega, "LONGITUDE"), false);
}

// The client is saved first only when his billing postcode and head-office
// CNPJ pass their checks; the action goes on either way.
bool TF_Entidade2_Cliente::salvaClienteCobranca() {
    // With no client edit open there is nothing to save, and that counts as success. Otherwise the
    // postcode is checked first, and the CNPJ check is not reached when it fails. False means the
    // client was not saved, whether a check or the save itself said no.
    if (!qryCliente.editing())
        return true;
    if (!CEPCadastrado(textoCliente(qryCliente, "CEP_COBRANCA")) || !ValidaCNPJMatriz())
        return false;
    return SalvaClienteAntes();
}

void TF_Entidade2_Cliente::SpeedButton7Click(AcaoSatelite acao) {
    if (!botaoCobranca(kBotoesInstrucao[int(acao)])->isEnabled())
        return;
    // The result is kept, not tested at once, because editaSeNecessario has to run in both cases.
    // After that an unsaved client stops the action, which makes the instructions stricter than
    // the species and occurrences.
    const bool salvo = SalvaClienteAntes();
    editaSeNecessario();
    if (!salvo)
        return;
    acaoLinhaCobranca<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca>(this, Q_Instrucao_Cliente,
                                                                     acao);
}

void TF_Entidade2_Cliente::SpeedButto11Click(AcaoSatelite acao) {
    if (!botaoCobranca(kBotoesEspecie[int(acao)])->isEnabled())
        return;
    // The result is dropped on purpose: a species can be added, changed or deleted even when the
    // client was not saved.
    salvaClienteCobranca();
    editaSeNecessario();
    acaoLinhaCobranca<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca>(this, Q_Especie_Cobranca,
                                                                     acao);
}

void TF_Entidade2_Cliente::SpeedButton14Click(AcaoSatelite acao) {
    if (!botaoCobranca(kBotoesOcorrencia[int(acao)])->isEnabled())
        return;
    salvaClienteCobranca();
    // The list is tested for being open and filled before the type is read. An occurrence of type
    // Z can be opened for change but not deleted; a deletion on an empty list falls through to
    // excluiLinhaCobranca, which returns quietly.
    if (acao == AcaoSatelite::Exclui && Q_Ocorrencia.active() && !Q_Ocorrencia.isEmpty() &&
        textoCliente(Q_Ocorrencia, "TIPO_CONSULTA") == QLatin1String("Z")) {
        frame::erro(
            QStringLiteral("Operação não Permitida! Não é possivel excluir uma ocorrência "
                           "do Tipo Ocorrência Sefaz."));
        return;
    }
    acaoLinhaCobranca<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia>(this, Q_Ocorrencia, acao);
}

// Walks the client's species counting the defaults, and comes back to the
// species it stood on.
bool TF_Entidade2_Cliente::ValidaEspeciePadrao() {
    plat::Query& q = Q_Especie_Cobranca;
    // The current key is noted before the walk moves the cursor, so the row can be found again at
    // the end.
    const plat::Value atual = campoCliente(q, "ID_ESPECIE_COBRANCA").value();
    int padroes = 0;
    bool valido = true;
    q.first();
    while (!q.eof()) {
        // The counter rises only on a default row, because the second operand is skipped
        // otherwise. With PADRAO running 1, 0, 1 it reaches 2 on the third row, which warns and
        // ends the walk. A list with no default at all is valid.
        if (campoCliente(q, "PADRAO").asInteger() == 1 && ++padroes > 1) {
            plat::messageDlg(QStringLiteral("ATENÇÃO: É permitido informar apenas 1 (uma) Espécie "
                                            "de Cobrança como padrão! Por favor verifique."),
                             plat::MsgType::Warning, plat::Btn::Ok);
            valido = false;
            break;
        }
        q.next();
    }
    // Runs after the early break as well, so the user's row is current again whatever the outcome.
    q.locate(QStringLiteral("ID_ESPECIE_COBRANCA"), {atual});
    return valido;
}

void TF_Entidade2_Cliente::SpeedButton1Click() {
    if (!botaoCobranca("SpeedButton1")->isEnabled())
        return;
    // Permission is asked first, so a user without it does not cause the client to be saved. A new
    // link needs the client saved, and a failed save ends the action.
    if (!detalhe().Verifica_Permissao_Manutencao_Agente() || !SalvaClienteAntes())
        return;
    // The list is opened again before the editor starts and again after it ends, by success or by
    // error, so the grid shows what is stored and not a half-made row.
    abreSatelite(Q_ClienteRepresentante);
    try {
        F_Agente->NovoRegistro(Q_ClienteRepresentante);
    } catch (...) {
        abreSatelite(Q_ClienteRepresentante);
        throw;
    }
    abreSatelite(Q_ClienteRepresentante);
}

void TF_Entidade2_Cliente::SpeedButton8Click() {
    if (!botaoCobranca("SpeedButton8")->isEnabled())
        return;
    if (!detalhe().Verifica_Permissao_Manutencao_Agente())
        return;
    // An open list is left alone, since the row to change is the one its cursor stands on. The
    // client is not saved first here.
    if (!Q_ClienteRepresentante.active())
        abreSatelite(Q_ClienteRepresentante);
    F_Agente->AlteraRegistro(Q_ClienteRepresentante);
}

// A link is never deleted: it is stamped with the server's date and the
// database user and leaves the list.
void TF_Entidade2_Cliente::SpeedButton3Click() {
    if (!botaoCobranca("SpeedButton3")->isEnabled())
        return;
    if (!detalhe().Verifica_Permissao_Manutencao_Agente())
        return;
    plat::Query& q = Q_ClienteRepresentante;
    if (!q.active() || q.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Query agora;
    // Date and user come from the database session, so the workstation's clock plays no part in
    // the exclusion stamp.
    agora.sql().setText(QStringLiteral("Select SYSDATE(), SESSION_USER From Dual"));
    agora.open();
    q.edit();
    campoCliente(q, "DATA_EXCLUSAO").setValue(agora.field(0).value());
    campoCliente(q, "USUARIO_EXCLUSAO").setValue(agora.field(1).value());
    q.post();
    // The stamp has to be written before the list is opened again, or the reopening would not find
    // it in the table. AtualizaDataExclusaoAgente later recognizes such a link by its filled
    // data_exclusao.
    frame::GravaPendentes(q);
    abreSatelite(q);
}

// The agent's own screen, read-only, over the agent's party; the detail form
// stands on the client's party again afterwards, however the screen ended.
void TF_Entidade2_Cliente::SpeedButton17Click() {
    if (!botaoCobranca("SpeedButton17")->isEnabled())
        return;
    plat::Query& q = Q_ClienteRepresentante;
    // The agent screen is found by its class name in a table of factories. If none is registered
    // under that name the button does nothing.
    const TFabricaTelaEntidade fabrica =
        entidade_interno::telasEntidade().value(QStringLiteral("TF_Entidade2_Representante"));
    if (!q.active() || q.isEmpty() || !fabrica)
        return;
    // Turns the agent's code into the party's ID_ENTIDADE, which is what PreparaDetalhe takes. No
    // match gives null, and the detail form is then left where it is.
    const plat::Value agente =
        frame::LookupValue(QStringLiteral("TALDA_FIN.REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"),
                           QStringLiteral("CODIGO_REPRESENTANTE"), {},
                           campoCliente(q, "CODIGO_REPRESENTANTE").value());
    if (agente.isNull())
        return;
    TF_Entidade2_Detalhe& d = detalhe();
    // The client's ID must be read before PreparaDetalhe moves the detail form to the agent, as it
    // could not be read from there afterwards.
    const int cliente = int(d.qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger());
    d.PreparaDetalhe(int(agente.toInt()), false);
    struct VoltaAoCliente {
        TF_Entidade2_Detalhe& d;
        int cliente;
        ~VoltaAoCliente() {
            // Nothing may escape this destructor: an exception leaving it would end the program,
            // even when no other one is under way.
            try {
                d.PreparaDetalhe(cliente, false);
            } catch (...) {
            }
        }
    } volta{d, cliente};
    // Declared after volta and so destroyed before it: the agent's window is gone by the time the
    // detail form returns to the client.
    frame::LiberaJanela tela(fabrica());
    // Everything is disabled to make the screen read-only, then the exit button is enabled again
    // so the user can still leave the modal window with it.
    frame::SetControlsEnabled(tela.form, false);
    if (auto* sair = tela.form->findChild<QWidget*>(QStringLiteral("B_Sair")))
        sair->setEnabled(true);
    tela.form->showModal();
}

// Turns the adding of an agent who was once excluded from this client into a reactivation of the
// old link. True means that was done and the new row is gone; false means the caller's row stands
// as it was.
bool TF_Entidade2_Cliente::AtualizaDataExclusaoAgente(const plat::Value& p_codigo_representante,
                                                      const plat::Value& p_codigo_cliente) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("select id_cliente_representante from  "
                       "talda_fin.CLIENTE_REPRESENTANTE     \n"
                       " Where codigo_cliente       = :codigo_cliente  \n"
                       "   and codigo_representante = :codigo_representante  \n"
                       "   and data_exclusao is not null  "));
    q.paramByName(QStringLiteral("codigo_cliente")).setValue(p_codigo_cliente);
    q.paramByName(QStringLiteral("codigo_representante")).setValue(p_codigo_representante);
    q.open();
    // Both conditions are needed: an excluded link for this pair, and a row being inserted.
    // Changing an existing link never reactivates another.
    if (q.isEmpty() || Q_ClienteRepresentante.state() != plat::DataSet::State::Insert)
        return false;
    plat::Query reativa;
    reativa.sql().setText(QStringLiteral(
        "SELECT TALDA_FIN.REATIVA_CLIENTE_REPRESENTANTE(:codigo_cliente, :codigo_representante)"));
    reativa.paramByName(QStringLiteral("codigo_cliente")).setValue(p_codigo_cliente);
    reativa.paramByName(QStringLiteral("codigo_representante")).setValue(p_codigo_representante);
    // The function is called through a SELECT, so opening the query is what carries out the
    // reactivation.
    reativa.open();
    // The reactivation ends the session's transaction, as its block always
    // did; the party goes on in a new one.
    ConfirmaTransacaoEntidade();
    // The typed row is dropped first, then the cached changes, so no second link for the same pair
    // is left waiting to be written. Opening the list again then reads the table after the
    // reactivation.
    Q_ClienteRepresentante.cancel();
    Q_ClienteRepresentante.cancelUpdates();
    abreSatelite(Q_ClienteRepresentante);
    return true;
}

}  // namespace registry

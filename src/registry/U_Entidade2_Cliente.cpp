/*
 * Runs the screen for one entity's client record, from building the controls to saving and showing
 * the row. The constructor puts together queries, controls and satellite lists, FormCreate then
 * opens the record by the entity id taken from the detail screen, and FormShow reloads the lists
 * and works out which controls may be used. qryCliente is the centre: the satellite lists are
 * opened with its CODIGO_CLIENTE, its insert event fills defaults from the entity, and its
 * before-post event checks the row and derives keys. FormShow depends on the order of its steps,
 * because its general enabling calls overwrite settings of single buttons, so the finer rules and
 * the read-only lock come last.
 */
#include "registry/U_Entidade2_Cliente.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/ArquivoPrivado.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente_Comercial.h"
#include "registry/U_Entidade2_Cliente_Contabilidade.h"
#include "registry/U_Entidade2_Cliente_ECF.h"
#include "registry/U_Entidade2_Cliente_Grupo.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_Entidade2_Cliente_Preferencias.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen: making it, the satellite lists' glue, the record's
// events, the show steps, the tab change and the attachment viewer.

namespace registry {

using namespace cliente_interno;

// Set by CriaTelaCliente and reset by the destructor, so it is null before the first screen is
// made and after the current one is destroyed.
TF_Entidade2_Cliente* F_Entidade2_Cliente = nullptr;

namespace {

// The private folder where attachments are written before opening.
QString pastaAnexosCliente() {
    // One folder per database user, with the name trimmed and lower-cased: for " USER1 " it ends
    // in "/cobranca-anexos-user1".
    return frame::DiretorioTemporario() + QStringLiteral("/cobranca-anexos-") +
           frame::CurrentDbUser().trimmed().toLower();
}

}  // namespace

// Creates the screen without an owner widget and leaves its address in the global as well as
// returning it. A second call makes a second screen and moves the global to that one.
plat::Form* CriaTelaCliente() {
    F_Entidade2_Cliente = plat::Form::create<TF_Entidade2_Cliente>(nullptr);
    return F_Entidade2_Cliente;
}

// Hands over the factory itself, not a screen, under the class name as text. The text is the
// lookup key, so renaming the class does not change it.
void RegistraTelaCliente() {
    RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Cliente"), &CriaTelaCliente);
}

// ---------------------------------------------------------------- creation

TF_Entidade2_Cliente::TF_Entidade2_Cliente(QWidget* owner) : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente"));
    setCaption(QStringLiteral("Entidade Cliente"));
    // A callable that does nothing, so OnCommit can be called before a real handler is assigned.
    OnCommit = [](bool) {};
    montaConsultas();
    montaTela();
    montaSatelites();
    montaAbaCredito();
    montaAbaPropriedades();
    // ligaSatelite searches the satelites list and silently does nothing for a grid it does not
    // find, so this must run after the step that puts the grid and its buttons there.
    ligaSatelitesProntos();
    montaSatelitesCobranca();
    ligaLinhasContasCND();
    ligaSatelitesPessoas();
    Listas = std::make_unique<TClienteListas>(*this);
    montaAbasCliente();
    resize(980, 640);
}

TF_Entidade2_Cliente::~TF_Entidade2_Cliente() {
    // The grids go before the datasets they show.
    delete body();
    // Cleared only when it still points here: if a newer screen has taken over the global,
    // destroying the older one must not wipe the newer address.
    if (F_Entidade2_Cliente == this)
        F_Entidade2_Cliente = nullptr;
}

// Finds a satellite's grid by its object name, exact in case; null when no satellite has that
// name.
plat::DBGrid* TF_Entidade2_Cliente::satelite(const QString& grid) const {
    for (const Satelite& s : satelites) {
        if (s.grid->objectName() == grid)
            return s.grid;
    }
    return nullptr;
}

// ---------------------------------------------------------------- satellites

plat::SpeedButton* TF_Entidade2_Cliente::botaoSatelite(const QString& nome) const {
    // Searches the buttons of the satellites one by one and returns the first with this object
    // name, or null. Button names therefore have to be unique across the satellites, not just
    // within one.
    for (const Satelite& s : satelites) {
        for (plat::SpeedButton* b : s.botoes) {
            if (b->objectName() == nome)
                return b;
        }
    }
    return nullptr;
}

// Ties a satellite's buttons and a new popup menu to the same actions, matched by position: first
// add, then modify, then delete. The caller must keep that order and pass no more than three
// actions, because kItens has three rows of captions and shortcuts.
void TF_Entidade2_Cliente::ligaSatelite(const char* grade, const char* menu,
                                        const std::vector<std::function<void()>>& acoes) {
    static const char* const kItens[][2] = {
        {"Adiciona", "Ins"}, {"Modifica", "Enter"}, {"Exclui", "Ctrl+Del"}};
    for (Satelite& s : satelites) {
        if (s.grid->objectName() != QLatin1String(grade))
            continue;
        auto* popup = new plat::PopupMenu(QString::fromLatin1(menu), s.grid);
        // Stops at the shorter of the two lists: with three buttons and two actions, the third
        // button gets neither a handler nor a menu item.
        for (size_t i = 0; i < s.botoes.size() && i < acoes.size(); ++i) {
            plat::SpeedButton* b = s.botoes[i];
            // A copy held by the button's handler, since the vector passed in is gone by the time
            // the user clicks.
            const std::function<void()> acao = acoes[i];
            b->onClick = [acao](QWidget&) { acao(); };
            // The item name joins the menu name and the caption, for instance "PopupMenu8" and
            // "Adiciona" give "PopupMenu8Adiciona".
            popup->addItem(QString::fromLatin1(menu) + QString::fromLatin1(kItens[i][0]),
                           QString::fromLatin1(kItens[i][0]), QString::fromLatin1(kItens[i][1]),
                           [b] {
                               // The menu item and its shortcut go through the button, so turning
                               // the button off also stops the menu path. Calling the action
                               // directly would get round the rules set by habilitaFamiliaGrupo.
                               if (b->isEnabled())
                                   b->click();
                           });
        }
        plat::attachPopup(s.grid, popup);
        return;
    }
}

// The satellites whose editors are built; the others keep their answer.
void TF_Entidade2_Cliente::ligaSatelitesProntos() {
    // The three actions are in the order ligaSatelite expects: insert, edit, delete.
    ligaSatelite("dbgGrupoCliente", "PopupMenu8",
                 {[this] { sbInsFamiliaGrupoClick(); }, [this] { sbEditFamiliaGrupoClick(); },
                  [this] { sbDelFamiliaGrupoClick(); }});
    // Edit and delete depend on there being a row, so they are worked out again whenever the list
    // opens, closes, moves or changes.
    dsGrupoCliente.listen([this](plat::DataEvent ev, plat::Field*) {
        if (ev == plat::DataEvent::Opened || ev == plat::DataEvent::Closed ||
            ev == plat::DataEvent::Scrolled || ev == plat::DataEvent::DataChanged)
            habilitaFamiliaGrupo();
    });
}

// True means the caller may go on: either nothing was being edited or GravaCliente reported
// success. False means the record is still not saved.
bool TF_Entidade2_Cliente::SalvaClienteAntes() {
    if (!qryCliente.editing())
        return true;
    return GravaCliente();
}

// The general enabling at show turned the credit tab's buttons on: only a
// pending request and a document not delivered yet can be acted on.
void TF_Entidade2_Cliente::habilitaBotoesCredito() {
    // This method only turns buttons off, so it has to run after the steps that enable them. A
    // list that is closed or empty counts as having nothing pending.
    const bool pedidoPendente = Q_Limite.active() && !Q_Limite.isEmpty() &&
                                textoCliente(Q_Limite, "SITUACAO") == QLatin1String("P");
    if (!pedidoPendente)
        botaoSatelite(QStringLiteral("B_ExcluiLimite"))->setEnabled(false);
    // A document is pending while its DATA_ENTREGA is null; once a date is there, neither
    // registering nor deleting is offered for it.
    const bool documentoPendente = Q_Documentacao.active() && !Q_Documentacao.isEmpty() &&
                                   campoCliente(Q_Documentacao, "DATA_ENTREGA").isNull();
    if (!documentoPendente) {
        for (const char* n : {"B_RegistrarDocumento", "B_ExcluiDocumento"})
            botaoSatelite(QString::fromLatin1(n))->setEnabled(false);
    }
}

void TF_Entidade2_Cliente::habilitaFamiliaGrupo() {
    // Only edit and delete need a row. The add button is left alone here, since an empty list can
    // still receive its first line.
    const bool temLinha = qryGrupoCliente.active() && !qryGrupoCliente.isEmpty();
    for (const char* nome : {"sbEditFamiliaGrupo", "sbDelFamiliaGrupo"}) {
        if (plat::SpeedButton* b = botaoSatelite(QString::fromLatin1(nome)))
            b->setEnabled(temLinha && !somenteLeitura_);
    }
}

// The client is saved before the editor opens because the new group line is keyed by
// CODIGO_CLIENTE, which is read from the record after the save.
void TF_Entidade2_Cliente::sbInsFamiliaGrupoClick() {
    const bool salvo = SalvaClienteAntes();
    // The screen stays in editing whether or not the client was saved.
    editaSeNecessario();
    if (!salvo)
        return;
    // Forgets the key left by an earlier editor, so that what is found there later can only come
    // from this one.
    ultimoGrupoGravado_.clear();
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Grupo>(this);
    try {
        // The third argument marks a new line; the two -1 values stand in the places where the
        // edit call passes the family and the group.
        editor->PreparaDetalhe(campoCliente(qryCliente, "CODIGO_CLIENTE").asFloat(), -1, true, -1);
        editor->showModal();
    } catch (...) {
        // The failure path does the same clean-up as the normal end, then passes the error on: the
        // editor is released and the list reloaded, since a line may have been written before the
        // error.
        editor->release();
        abreSatelite(qryGrupoCliente);
        throw;
    }
    editor->release();
    abreSatelite(qryGrupoCliente);
}

void TF_Entidade2_Cliente::sbEditFamiliaGrupoClick() {
    // The key is copied out before the editor opens, because AtualizaGridFamiliaGrupo can close
    // and reopen the list in the meantime and the current row is then no longer the one chosen
    // here.
    const std::vector<plat::Value> lembrada = {
        campoCliente(qryGrupoCliente, "CODIGO_CLIENTE").value(),
        campoCliente(qryGrupoCliente, "CODIGO_FAMILIA").value(),
        campoCliente(qryGrupoCliente, "CODIGO_GRUPO").value()};
    ultimoGrupoGravado_.clear();
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Grupo>(this);
    // Back on the row: the saved pair when the editor changed it.
    const auto volta = [&] {
        // Reopening the list loses the position, so the row is looked up again. If (10, 2, 5) was
        // changed to group 7, AtualizaGridFamiliaGrupo has stored (10, 2, 7) and that is used; if
        // the editor stored nothing, the search is for (10, 2, 5).
        const std::vector<plat::Value> chave =
            ultimoGrupoGravado_.empty() ? lembrada : ultimoGrupoGravado_;
        abreSatelite(qryGrupoCliente);
        // When the key is no longer in the list, the last row becomes the current one.
        if (!qryGrupoCliente.locate(QStringLiteral("CODIGO_CLIENTE;CODIGO_FAMILIA;CODIGO_GRUPO"),
                                    chave))
            qryGrupoCliente.last();
    };
    try {
        // False opens an existing line; family and group are the second and fourth arguments, as
        // in the insert call.
        editor->PreparaDetalhe(lembrada[0].toDouble(), lembrada[1].toDouble(), false,
                               lembrada[2].toDouble());
        editor->showModal();
    } catch (...) {
        volta();
        editor->release();
        throw;
    }
    volta();
    editor->release();
}

void TF_Entidade2_Cliente::sbDelFamiliaGrupoClick() {
    // Needs a current row for the two descriptions and the key, which is why habilitaFamiliaGrupo
    // keeps this button off while the list is empty. Any answer but Yes leaves without touching
    // the database.
    if (plat::messageBox(QStringLiteral("Deseja excluir esta linha (família %1 e grupo %2)?")
                             .arg(textoCliente(qryGrupoCliente, "DESCRICAO_FAMILIA"),
                                  textoCliente(qryGrupoCliente, "DESCRICAO_GRUPO")),
                         QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // The row is deleted by its own statement rather than through the list's dataset, so the list
    // does not know of it until it is reopened below. The condition names the whole key, leaving
    // the client's other groups of the same family in place.
    plat::Query del;
    del.setName(QStringLiteral("qryDelGrupoCliente"));
    del.sql().setText(QStringLiteral(
        "DELETE FROM TALDA_FIN.GRUPO_CLIENTE\n"
        " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND CODIGO_FAMILIA = :CODIGO_FAMILIA\n"
        "   AND CODIGO_GRUPO = :CODIGO_GRUPO"));
    // The parameters carry the same names as the columns, so one loop binds them from the current
    // row.
    for (const char* col : {"CODIGO_CLIENTE", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
        del.paramByName(QString::fromLatin1(col))
            .setValue(campoCliente(qryGrupoCliente, col).value());
    try {
        del.execSql();
    } catch (...) {
        // The list is reloaded on failure too, so it shows what the database really holds before
        // the error goes on to the caller.
        abreSatelite(qryGrupoCliente);
        throw;
    }
    abreSatelite(qryGrupoCliente);
}

void TF_Entidade2_Cliente::AtualizaGridFamiliaGrupo(const plat::Value& cliente,
                                                    const plat::Value& familia,
                                                    const plat::Value& grupo) {
    // Leaves the saved key for sbEditFamiliaGrupoClick, which returns to this row once its editor
    // closes.
    ultimoGrupoGravado_ = {cliente, familia, grupo};
    qryGrupoCliente.close();
    // Uses the client passed in and not the one in qryCliente, unlike abreSatelite, so the list
    // follows the line just saved.
    qryGrupoCliente.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
    qryGrupoCliente.open();
    if (!qryGrupoCliente.locate(QStringLiteral("CODIGO_CLIENTE;CODIGO_FAMILIA;CODIGO_GRUPO"),
                                {cliente, familia, grupo}))
        qryGrupoCliente.last();
}

void TF_Entidade2_Cliente::FormCreate() {
    TF_DetailGrid2::FormCreate();
    PageControl1->setActivePage(tsDadosPessoais);
    // Both masks must be loaded before abreRegistro, because qryClienteAfterOpen and
    // legendaDocumento apply them when the record opens.
    MASK_CNPJ = frame::ConfigValue(QStringLiteral("mascara_cnpj")).toString();
    MASK_CPF = frame::ConfigValue(QStringLiteral("mascara_cpf")).toString();
    abreRegistro();
    FSolicitouAlteracaoCredito = false;
}

void TF_Entidade2_Cliente::abreRegistro() {
    // The client is found through the entity open in the detail screen, so that screen must
    // already have its entity row. No client row yet is a normal result; FormShow then starts an
    // insert.
    qryCliente.close();
    qryCliente.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(detalhe().qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    qryCliente.open();
    // These come after the client query because abreSatelite takes CODIGO_CLIENTE from it.
    for (plat::Query* q : {&qryLocalEntrega, &qryGrupoCliente, &Q_ParametroConta})
        abreSatelite(*q);
}

void TF_Entidade2_Cliente::RecarregaTela() {
    // Changes not yet posted are dropped here; the record is then read again from the database.
    if (qryCliente.editing())
        qryCliente.cancel();
    abreRegistro();
    // This list is opened only when its tab is first chosen, so it is reloaded only if that has
    // happened. FormShow takes care of the others it lists and also brings the first tab back to
    // the front.
    if (Q_ClienteRepresentante.active())
        abreSatelite(Q_ClienteRepresentante);
    FormShow();
}

void TF_Entidade2_Cliente::ConfirmaTransacaoEntidade() {
    detalhe().ConfirmaTransacaoEntidade();
}

// Reopens a list for the current client, or with a null code when there is no client row. The
// query must have a CODIGO_CLIENTE parameter. The old position is lost, so callers that care about
// the row have to locate it again.
void TF_Entidade2_Cliente::abreSatelite(plat::Query& q) {
    q.close();
    q.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(qryCliente.isEmpty() ? plat::Value()
                                       : campoCliente(qryCliente, "CODIGO_CLIENTE").value());
    q.open();
}

// An unset value counts as 0, so a switch with no configuration reads as off. Fractions are cut,
// not rounded: 1.9 gives 1.
int TF_Entidade2_Cliente::configInt(const QString& coluna) {
    const plat::Value v = frame::ConfigValue(coluna);
    return v.isNull() ? 0 : int(v.toDouble());
}

int TF_Entidade2_Cliente::webserviceCep() {
    // The detail screen's own configuration wins when it is open and has the column; otherwise the
    // general configuration is read, with 0 for an unset value.
    const plat::Field* f =
        detalhe().Q_ConfigTalda.findField(QStringLiteral("UTILIZA_WEBSERVICE_CEP"));
    if (f && detalhe().Q_ConfigTalda.active())
        return int(f->asInteger());
    return configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP"));
}

// Only the first letter counts: "J" and "F" have their own rules in legendaDocumento, and anything
// else, including an empty type, falls into the general case.
QString TF_Entidade2_Cliente::formaJuridica() {
    return textoCliente(detalhe().qryEntidade, "TIPO_ENTIDADE").left(1);
}

// ---------------------------------------------------------------- record events

void TF_Entidade2_Cliente::legendaDocumento(bool nDocumento) {
    // Chooses caption and edit mask for the document number from the entity's legal form and the
    // company's country, then gives the same caption to the label and to the grid's first column.
    TF_Entidade2_Detalhe& d = detalhe();
    const QString forma = formaJuridica();
    const int pais = int(textoCliente(d.Q_ConfigTalda, "CODIGO_PAIS_EMPRESA").toDouble());
    QString legenda;
    // With a country other than 55 and a configured name, both name and mask come from the
    // configuration: country 1 and name "TAX ID" show "TAX ID". Otherwise the default caption is
    // used. Its mask is applied only for country 55 or a closed configuration, so another country
    // with a blank name keeps the mask it had.
    const auto regra = [&](const char* colNome, const char* colMascara, const QString& padrao,
                           const QString& mascara) {
        const QString nome = textoCliente(d.Q_ConfigTalda, colNome);
        if (pais != 55 && !nome.isEmpty()) {
            legenda = nome;
            dbeCGC->setEditMask(textoCliente(d.Q_ConfigTalda, colMascara));
        } else {
            legenda = padrao;
            if (pais == 55 || !d.Q_ConfigTalda.active())
                dbeCGC->setEditMask(mascara);
        }
    };
    if (forma == QLatin1String("J"))
        regra("NOMENCLATURA_REGISTRO_EXTERIOR", "EXTERIOR_MASCARA_PESSOA_JURID",
              QStringLiteral("CNPJ"), MASK_CNPJ);
    else if (forma == QLatin1String("F"))
        regra("EXTERIOR_NOMENCLATURA_FISICA", "EXTERIOR_MASCARA_PESSOA_FISICA",
              QStringLiteral("CPF"), MASK_CPF);
    else {
        // The flag matters only in this branch: qryClienteAfterOpen passes false and gets the
        // longer caption, and FormShow later replaces it by passing true.
        legenda = nDocumento ? QStringLiteral("NºDocumento") : QStringLiteral("CNPJ/CPF");
        dbeCGC->setEditMask(QString());
    }
    Label5->setCaption(legenda);
    // This is a copy of the columns, so the new title reaches the grid only through setColumns.
    std::vector<plat::GridColumn> cols = dbgRede->columns();
    if (!cols.empty()) {
        cols[0].title = legenda;
        dbgRede->setColumns(cols);
    }
}

void TF_Entidade2_Cliente::qryClienteAfterOpen() {
    legendaDocumento(false);
    dbeCNPJMatriz->setEditMask(MASK_CNPJ);
    // Two letters, turned to upper case while typing, with an underscore shown for an empty place.
    dbeUFCobranca->setInputMask(QStringLiteral(">AA;_"));
    // The trailing zeros in the format keep two decimals visible, so a limit of 0 shows as 0.00. A
    // column the query does not have is passed over.
    for (const char* c : {"LIMITE_CREDITO", "LIMITE_CREDITO_AJUSTADO"}) {
        if (plat::Field* f = qryCliente.findField(QString::fromLatin1(c)))
            f->setDisplayFormat(QStringLiteral("###,###,##0.00"));
    }
    if (plat::Field* f = qryCliente.findField(QStringLiteral("DESCONTO_VENDA_ECF")))
        f->setDisplayFormat(QStringLiteral("##0.00"));
}

void TF_Entidade2_Cliente::qryClienteAfterInsert() {
    // Fills a new client from the entity already typed in the detail screen, so the user starts
    // from its name, document and address. What is set here is only a starting point and can be
    // changed before the post.
    plat::DataSet& e = detalhe().qryEntidade;
    plat::DataSet& c = qryCliente;
    const auto copia = [&](const char* destino, const char* origem) {
        poeCliente(c, destino, campoCliente(e, origem).value());
    };
    copia("ID_ENTIDADE", "ID_ENTIDADE");
    copia("TIPO_PESSOA", "TIPO_ENTIDADE");
    copia("FONE", "FONE");
    copia("INSCRICAO_ESTADUAL", "RG_INSCRICAO");
    copia("NOME_FANTAZIA", "FANTASIA");
    copia("RAZAO_SOCIAL", "NOME");
    copia("ENDERECO", "ENDERECO");
    copia("NUMERO", "NUMERO");
    poeCliente(c, "DATA_CADASTRO", QDate::currentDate());
    // The billing data start as a copy of the main address, and the same entity document number
    // goes to both CNPJ_COBRANCA and CGC.
    copia("CNPJ_COBRANCA", "CPF_CNPJ");
    copia("CEP_COBRANCA", "CEP");
    copia("CIDADE_COBRANCA", "CIDADE");
    copia("ENDERECO_COBRANCA", "ENDERECO");
    copia("NUMERO_COBRANCA", "NUMERO");
    copia("BAIRRO_COBRANCA", "BAIRRO");
    copia("CAIXA_POSTAL_COBRANCA", "CAIXA_POSTAL");
    copia("FONE_COBRANCA", "FONE");
    copia("FAX_COBRANCA", "FAX");
    copia("E_MAIL_COBRANCA", "E_MAIL");
    poeCliente(c, "ESPECIE_PAGAMENTO", QStringLiteral("CO"));
    copia("CGC", "CPF_CNPJ");
    // Columns with the same name on both sides.
    for (const char* col :
         {"CEP", "BAIRRO", "CIDADE", "UF", "FONE", "FAX", "E_MAIL", "CAIXA_POSTAL", "CONTATO"})
        copia(col, col);
    // The constant start values.
    for (const char* col : {"ORGAO_PUBLICO",
                            "BANDEJADO",
                            "INCLUIR_TAXA_ADICIONAL",
                            "PERMITIR_DESCONTO_ESPECIAL",
                            "REGIME_RICMS_DECRETO_49113",
                            "INCLUIR_TELEMARKETING",
                            "ISENTA_PEPS",
                            "CONSUMIDOR_FINAL",
                            "ISENTO_SUBSTITUICAO_TRIBUTARIA",
                            "EXIGE_INF_PEDIDO_COMPRA_XML",
                            "PERMITE_EXPEDIR_PROD_VENCIDO",
                            "CALCULA_ICMSST_ANTECIPADO",
                            "MOTIVO_ICMSST_ANTECIPADO",
                            "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
                            "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL",
                            "IMPRIMIR_PESO_PADRAO_DANFE",
                            "UTILIZA_DIAS_FIXOS_VENCIMENTO",
                            "COBRAR_FRETE_VENDA",
                            "BENEFICIO_PIS_COFINS",
                            "OBS_PIS_COFINS_BENEFICIO",
                            "EXPORTAR_MODULO_PDV",
                            "QUEBRA_NOTA_LINHA"})
        poeCliente(c, col, 0);
    poeCliente(c, "UTILIZA_PARAMETRO_EXPORTACAO", 1);
    poeCliente(c, "BLOQUEIO_AUTOMATICO", 1);
    poeCliente(c, "STATUS_COMPRA", 1);
    poeCliente(c, "FORMA_ANALISE_CREDITO", 1);
    poeCliente(c, "TIPO_TROCA", QStringLiteral("CH"));
    poeCliente(c, "ORIGEM", QStringLiteral("C"));
    // 30 December 1899 is day zero of the OLE date count, so this value stands for the time 08:00
    // alone. It is given to the six days from Monday to Saturday.
    const QDateTime oito(QDate(1899, 12, 30), QTime(8, 0));
    for (const char* col : {"COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO",
                            "COMPRA_QUI_HORARIO", "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO"})
        poeCliente(c, col, oito);
    poeCliente(c, "QUEBRA_NOTA_ITENS",
               frame::ConfigValue(QStringLiteral("CALCULO_FATURAMENTO")).toString() ==
                       QLatin1String("METODO_C")
                   ? 1
                   : 0);
    // A rate already different from zero is kept; only otherwise is the current company's default
    // looked up.
    if (campoCliente(c, "PERCENTUAL_MORA_DIARIA").asFloat() == 0) {
        const plat::Value mora =
            valorCliente(QStringLiteral("SELECT PERCENTUAL_MORA_DIARIA FROM TALDA_FIN.PARAMETROS\n"
                                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                         {{QStringLiteral("CODIGO_EMPRESA"), frame::CurrentCompany()}});
        poeCliente(c, "PERCENTUAL_MORA_DIARIA", mora);
    }
    // Matches EXPORTAR_MODULO_PDV, which was just set to 0; FormShow makes the same call from the
    // stored value.
    abaECF->habilitaDesabilitaECF(false);
}

// Checks and derived keys before the row is posted; a failure shows its
// message and abandons the post, leaving the record as it is.
void TF_Entidade2_Cliente::qryClienteBeforePost() {
    // The steps run in order and the first failed check ends the post, but fields already changed
    // by earlier steps keep their new values. The code counts on frame::aborta not returning:
    // after the test for an unknown account, for instance, it goes straight on to read the
    // account's row.
    plat::DataSet& c = qryCliente;
    const auto vazio = [&](const char* col) { return textoCliente(c, col).trimmed().isEmpty(); };
    const auto numero = [&](const char* col) { return campoCliente(c, col).asFloat(); };
    // Looks up one value by one key; a statement given to it has to name its parameter :CHAVE.
    const auto id = [](const QString& sql, const plat::Value& chave) {
        return valorCliente(sql, {{QStringLiteral("CHAVE"), chave}});
    };
    // 1. Sales region.
    const QString faturamento =
        frame::ConfigValue(QStringLiteral("Calculo_Faturamento")).toString();
    // The check reads the text in the edit box, and a typed "0" counts as no region. Other
    // invoicing methods skip it.
    const QString regiao = dbeRegiaoVenda->text().trimmed();
    if (faturamento == QLatin1String("METODO_C") &&
        (regiao.isEmpty() || regiao == QLatin1String("0"))) {
        frame::aviso(QStringLiteral("É necessário incluir a região de venda"));
        frame::aborta();
    }
    // 2. Client type id.
    if (numero("CODIGO_TIPO_CLIENTE") != 0) {
        // An unknown code leaves the stored id as it was, whereas the situation and the cities
        // below get 0 in that case.
        const plat::Value v =
            id(QStringLiteral("SELECT SEQUENCIAL_TIPO_CLIENTE FROM "
                              "TALDA_FIN.TIPO_CLIENTE WHERE CODIGO_TIPO_CLIENTE = "
                              ":CHAVE"),
               campoCliente(c, "CODIGO_TIPO_CLIENTE").value());
        if (!v.isNull())
            poeCliente(c, "SEQUENCIAL_TIPO_CLIENTE", v);
    }
    // 3. Items per invoice.
    const double totalItens = frame::ConfigValue(QStringLiteral("Total_Itens_Nota")).toDouble();
    // With a limit of 20 and 25 typed, the user is told the limit, the field goes back to 0 and
    // the post stops; the next attempt then passes this check unless a new number above 20 is
    // typed.
    if (numero("QUEBRA_NOTA_ITENS") == 1 && numero("TOTAL_ITENS_QUEBRA") > totalItens) {
        frame::aviso(QStringLiteral("O total de itens para quebra da Nota Fiscal não pode "
                                    "ultrapassar ") +
                     QString::number(qint64(totalItens)) + QLatin1Char('!'));
        poeCliente(c, "TOTAL_ITENS_QUEBRA", 0);
        frame::aborta();
    }
    // A number of items has no meaning while splitting by items is off, so it is cleared silently.
    if (numero("QUEBRA_NOTA_ITENS") == 0 && numero("TOTAL_ITENS_QUEBRA") > 0)
        poeCliente(c, "TOTAL_ITENS_QUEBRA", 0);
    // 4. Situation.
    if (campoCliente(c, "CODIGO_SITUACAO").isNull()) {
        frame::erro(QStringLiteral("Atenção! Informe o campo Situação na aba Dados Pessoais."));
        frame::aborta();
    }
    {
        // The code is bound as text here. A code with no match stores 0, so the column does not
        // keep the id of an earlier situation.
        const plat::Value v =
            id(QStringLiteral("SELECT SEQUENCIAL_SITUACAO_CLIENTE FROM "
                              "TALDA_FIN.SITUACAO_CLIENTE WHERE CODIGO_SITUACAO = "
                              ":CHAVE"),
               campoCliente(c, "CODIGO_SITUACAO").asString());
        poeCliente(c, "SEQUENCIAL_SITUACAO_CLIENTE", v.isNull() ? plat::Value(0) : v);
    }
    // 5. Cities.
    const QString cidadeDoCep = QStringLiteral(
        "SELECT C.ID_CIDADE FROM TALDA_FIN.CIDADE C JOIN TALDA_FIN.CEP ON CEP.CODIGO_CIDADE = "
        "C.ID_CIDADE WHERE CEP.CEP = :CHAVE");
    // The main and the billing postcode go through the same lookup, each filling its own city
    // column; an unknown postcode stores 0.
    for (const auto& [cep, destino] :
         {std::pair{"CEP", "CODIGO_CIDADE"}, std::pair{"CEP_COBRANCA", "CODIGO_CIDADE_COBRANCA"}}) {
        const plat::Value v = id(cidadeDoCep, textoCliente(c, cep));
        poeCliente(c, destino, v.isNull() ? plat::Value(0) : v);
    }
    // 6. Registration type.
    const QString tipoCadastro = dbeTipoCadastro->text().trimmed();
    if (tipoCadastro.isEmpty()) {
        poeCliente(c, "ID_TIPO_CADASTRO", plat::Value());
    } else {
        // Codes are compared as text, so for a code whose text is "1", typing "01" finds nothing.
        const plat::Value achado = id(QStringLiteral("SELECT ID_TIPO_CADASTRO FROM "
                                                     "TALDA_FIN.TIPO_CADASTRO WHERE CAST(CODIGO AS "
                                                     "varchar) = :CHAVE"),
                                      tipoCadastro);
        if (achado.isNull()) {
            plat::messageDlg(QStringLiteral("Tipo Cadastro não encontrado!"),
                             plat::MsgType::Information, plat::Btn::Ok);
            if (dbeTipoCadastro->isVisible() && dbeTipoCadastro->isEnabled())
                dbeTipoCadastro->setFocus();
            frame::aborta();
        }
        // Permission is asked for only when the type really changes, so a user without it can
        // still save other changes to the client.
        if (achado.toDouble() != numero("ID_TIPO_CADASTRO")) {
            const plat::Value codigo = valorCliente(
                QStringLiteral(
                    "SELECT CAST(T.CODIGO AS varchar) FROM TALDA_FIN.TIPO_CADASTRO_USUARIO U\n"
                    "  JOIN TALDA_FIN.TIPO_CADASTRO T ON T.ID_TIPO_CADASTRO = "
                    "U.ID_TIPO_CADASTRO\n"
                    " WHERE CAST(T.CODIGO AS varchar) = :CODIGO AND U.USUARIO = "
                    "SESSION_USER"),
                {{QStringLiteral("CODIGO"), tipoCadastro}});
            // The query returns the code only if it is linked to the session user. Without the
            // link the user is warned and the post carries on with the former ID_TIPO_CADASTRO; it
            // stops at step 7 only if that is empty and credit approval is on.
            if (codigo.toString() != tipoCadastro)
                frame::aviso(
                    QStringLiteral("Você não possui Permissão para Alterar o Tipo Cadastro!"));
            else
                poeCliente(c, "ID_TIPO_CADASTRO", achado);
        }
    }
    // 7. A registration type is required under credit approval.
    if (configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) == 1 && vazio("ID_TIPO_CADASTRO")) {
        // Has to come after step 6, which may have just filled or cleared ID_TIPO_CADASTRO.
        frame::aviso(QStringLiteral("Preencher o campo Tipo Cadastro !"));
        frame::aborta();
    }
    // 8. Delivery sector.
    if (numero("CODIGO_SETOR_ENTREGA") != 0) {
        // As with the client type, an unknown sector code leaves the stored id alone.
        const plat::Value v =
            id(QStringLiteral("SELECT ID_SETOR_ENTREGA FROM TALDA_VEN.SETOR_ENTREGA "
                              "WHERE CODIGO_SETOR_ENTREGA = :CHAVE"),
               campoCliente(c, "CODIGO_SETOR_ENTREGA").value());
        if (!v.isNull())
            poeCliente(c, "ID_SETOR_ENTREGA", v);
    }
    // 9. Ledger account.
    if (campoCliente(c, "CONTA").isNull()) {
        // Clearing the account number also clears the key derived from it, so the two do not
        // disagree.
        poeCliente(c, "CODIGO_CONTA_CONTABIL", plat::Value());
    } else {
        plat::Query q;
        // One query brings the key and the two facts needed to judge the account: whether it is
        // active and whether it has accounts below it.
        q.sql().setText(QStringLiteral(
            "SELECT CODIGO_CONTA_CONTABIL, ATIVA,\n"
            "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) AS POSSUI_FILHOS\n"
            "  FROM TALDA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA LIMIT 1"));
        q.paramByName(QStringLiteral("CONTA")).setValue(campoCliente(c, "CONTA").value());
        q.open();
        const auto focaConta = [this] {
            // Focus is moved only if the box can take it, since the account may be on a tab that
            // is not showing.
            if (dbeConta->isVisible() && dbeConta->isEnabled())
                dbeConta->setFocus();
        };
        if (q.isEmpty()) {
            frame::erro(QStringLiteral("Conta Contábil não cadastrada!"));
            focaConta();
            frame::aborta();
        }
        if (campoCliente(q, "ATIVA").asInteger() == 0) {
            frame::erro(QStringLiteral("Conta Contábil informada está desativada!"));
            focaConta();
            frame::aborta();
        }
        // An account with others below it is a grouping level, and only the lowest level may be
        // tied to a client.
        if (campoCliente(q, "POSSUI_FILHOS").asFloat() > 0) {
            frame::erro(QStringLiteral("A conta contábil não é do último nível !"));
            frame::aborta();
        }
        poeCliente(c, "CODIGO_CONTA_CONTABIL", campoCliente(q, "CODIGO_CONTA_CONTABIL").value());
    }
    // 10. Price table of the current company (the company bound, not written in).
    poeCliente(
        c, "SEQUENCIAL_TABELA_PRECO",
        valorCliente(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM TALDA_VEN.TABELA_PRECO\n"
                                    " WHERE NUMERO_TABELA = :NUMERO_TABELA\n"
                                    "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA LIMIT 1"),
                     {{QStringLiteral("NUMERO_TABELA"), campoCliente(c, "NUMERO_TABELA").value()},
                      {QStringLiteral("CODIGO_EMPRESA"), frame::CurrentCompany()}}));
    // 11. Commercial information.
    const bool vendaAberta = Q_ParametrosVenda.active() && !Q_ParametrosVenda.isEmpty();
    // Q_ParametrosVenda is opened by FormShow for the current company. While it is closed or has
    // no row, this step and the receiving-hours step are skipped.
    if (vendaAberta &&
        campoCliente(Q_ParametrosVenda, "OBRIG_INF_ADIC_PRE_CADASTRO").asInteger() == 1) {
        plat::Query q;
        q.setName(QStringLiteral("Q_ValidaTipoAtendimento"));
        // A blank id is sent as 0 and NVL turns a null in the table into 0, so blank matches
        // blank: a client without a level fits a row whose ID_CLIENTE_NIVEIS is null.
        // ID_TIPO_ATENDIMENTO has no such treatment and must match exactly.
        q.sql().setText(
            QStringLiteral("SELECT 1 FROM TALDA_VEN.TIPO_ATENDIMENTO_ITEM\n"
                           " WHERE ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO\n"
                           "   AND NVL(ID_CLIENTE_METRAGEM, 0) = :ID_CLIENTE_METRAGEM\n"
                           "   AND NVL(ID_CLIENTE_FUNCIONARIOS, 0) = :ID_CLIENTE_FUNCIONARIOS\n"
                           "   AND NVL(ID_CLIENTE_NIVEIS, 0) = :ID_CLIENTE_NIVEIS\n"
                           "   AND BANDEJADO = :BANDEJADO"));
        for (const char* p : {"ID_TIPO_ATENDIMENTO", "ID_CLIENTE_METRAGEM",
                              "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"})
            q.paramByName(QString::fromLatin1(p)).setValue(numero(p));
        q.open();
        if (q.isEmpty()) {
            frame::aviso(
                QStringLiteral("Dados da Aba \"Informações Comerciais\" não Conferem!\r\n"
                               "Verifique o Cadastro de Tipo de Atendimento."));
            frame::aborta();
        }
        if (numero("ID_CANAL_VENDAS") == 0) {
            frame::aviso(
                QStringLiteral("Canal de Vendas não localizado para o Tipo de Cliente e "
                               "Tipo de Atendimento, Verifique o Cadastro Tipo Cliente!"));
            frame::aborta();
        }
    }
    // 12. Freight.
    if (numero("COBRAR_FRETE_VENDA") == 1) {
        // Kept as text so that a blank is not taken for modality 0; a client with freight charged
        // and no modality is refused.
        const QString modalidade = textoCliente(c, "CODIGO_MODALIDADE_FRETE").trimmed();
        if (modalidade != QLatin1String("0") && modalidade != QLatin1String("3")) {
            frame::aviso(
                QStringLiteral("Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."));
            frame::aborta();
        }
    }
    // 13. Receiving hours.
    if (vendaAberta &&
        campoCliente(Q_ParametrosVenda, "OBRIGA_INF_HORARIO_RECEBIMENTO").asInteger() == 1 &&
        vazio("HORARIO_RECEBIMENTO")) {
        frame::erro(
            QStringLiteral("Atenção! Informe o campo Horário Recebimento na aba Preferências."));
        // The tab must come to the front before the focus test, because a control on a hidden page
        // does not count as visible.
        PageControl1->setActivePage(tsPreferencias);
        if (dbeHorarioRecebimento->isVisible() && dbeHorarioRecebimento->isEnabled())
            dbeHorarioRecebimento->setFocus();
        frame::aborta();
    }
    // 14. Expedition file by e-mail.
    if (numero("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL") == 1 && numero("ID_LAYOUT_ARQUIVO_EXP_REC") == 0) {
        frame::informa(QStringLiteral(
            "Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é "
            "necessário informar o Layout! Por favor, verifique os campos na aba Preferências!"));
        frame::aborta();
    }
    // 15. Fixed due days.
    if (numero("UTILIZA_DIAS_FIXOS_VENCIMENTO") != 1) {
        // With fixed due days off, leftovers of an earlier choice are cleared, so the record does
        // not carry days that no longer apply.
        for (const char* col :
             {"DIAS_VENCIMENTO_PERMITIDOS", "TIPO_DIAS_PERMITIDOS", "DIAS_SEMANA_PERMITIDOS"})
            poeCliente(c, col, plat::Value());
    } else if (textoCliente(c, "TIPO_DIAS_PERMITIDOS") != QLatin1String("M")) {
        // The two kinds of day exclude each other. Type "M" requires DIAS_VENCIMENTO_PERMITIDOS
        // and clears the weekdays; any other type, blank included, requires the weekdays and
        // clears the days of the month.
        if (vazio("DIAS_SEMANA_PERMITIDOS")) {
            frame::informa(
                QStringLiteral("É Necessário informar os dias da semana para o vencimento!"));
            frame::aborta();
        }
        poeCliente(c, "DIAS_VENCIMENTO_PERMITIDOS", plat::Value());
    } else {
        if (vazio("DIAS_VENCIMENTO_PERMITIDOS")) {
            frame::informa(QStringLiteral("É Necessário informar os dias de vencimento!"));
            frame::aborta();
        }
        poeCliente(c, "DIAS_SEMANA_PERMITIDOS", plat::Value());
    }
}

void TF_Entidade2_Cliente::qryClienteUpdateError(const plat::DbError& e,
                                                 plat::DataSet::UpdateAction& action) {
    // The constraint name is joined to the server's message, so a rule is recognised whichever of
    // the two carries it, in upper or lower case.
    const QString texto = e.serverMessage() + QLatin1Char(' ') + e.qualifiedConstraintName();
    const auto tem = [&](const char* nome) {
        return texto.contains(QString::fromLatin1(nome), Qt::CaseInsensitive);
    };
    // Three known constraints get a message of their own and bring up the tab where the field is;
    // any other error shows the server's text.
    if (tem("TALDA_FIN.FIN0010_0051")) {
        mensagemCliente(QStringLiteral("A situação do cliente não pode ser nula."));
        PageControl1->setActivePage(tsDadosPessoais);
        if (DBESITUACAO->isVisible() && DBESITUACAO->isEnabled())
            DBESITUACAO->setFocus();
    } else if (tem("TALDA_FIN.FIN0010_0060")) {
        mensagemCliente(QStringLiteral("O tipo de troca não pode estar indefinido."));
        PageControl1->setActivePage(tsPreferencias);
    } else if (tem("TALDA_FIN.FIN0010_0057")) {
        mensagemCliente(QStringLiteral("A espécie de pagamento não pode estar indefinida."));
        PageControl1->setActivePage(tsPreferencias);
    } else {
        frame::erro(QStringLiteral("Erro durante a gravação dos dados.\r") + e.serverMessage());
    }
    // The user has already been told, so the update is abandoned for every kind of error; the
    // record stays open for correction.
    action = plat::DataSet::UpdateAction::Abort;
}

void TF_Entidade2_Cliente::dsClienteDataChange() {
    if (!qryCliente.active())
        return;
    // Keeps the head-office and branch lists in step with the client's CGC_MATRIZ; null is used
    // when there is no client row.
    const plat::Value matriz =
        qryCliente.isEmpty() ? plat::Value() : campoCliente(qryCliente, "CGC_MATRIZ").value();
    // Data-change events also come for other fields, so the two queries run again only when the
    // head-office number differs from the one already loaded. The comparison is by text.
    if (qryMatriz.active() &&
        qryMatriz.paramByName(QStringLiteral("matriz")).value().toString() == matriz.toString()) {
        return;
    }
    // Qt keeps override cursors on a stack, so the normal end and the error path must each restore
    // it exactly once, or the wait cursor would stay.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        qryMatriz.close();
        qryMatriz.paramByName(QStringLiteral("matriz")).setValue(matriz);
        qryMatriz.open();
        qryFilial.close();
        // The branches are searched by the number in the head-office row found, not by the one
        // typed, so an unknown head office leads to a null key.
        qryFilial.paramByName(QStringLiteral("CGC_MATRIZ"))
            .setValue(qryMatriz.isEmpty() ? plat::Value()
                                          : campoCliente(qryMatriz, "CGC_MATRIZ").value());
        qryFilial.open();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

// Leaves a record already being edited alone, so it can be called before a change without knowing
// the state.
void TF_Entidade2_Cliente::editaSeNecessario() {
    if (!qryCliente.editing())
        qryCliente.edit();
}

// ---------------------------------------------------------------- show

void TF_Entidade2_Cliente::FormShow() {
    // Mind the order when adding a step. The calls to SetControlsEnabled in steps 9 and 18 act on
    // the whole screen and undo earlier settings, so a rule for a single control that must hold
    // belongs after step 18. Steps 8 and 20 can put the record into insert or edit, which the end
    // of the method takes into account.
    TF_Entidade2_Detalhe& d = detalhe();
    const plat::Value empresa = frame::CurrentCompany();
    // 1.
    Q_ValidaPanel.close();
    Q_ValidaPanel.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_ValidaPanel.open();
    // 2.
    legendaDocumento(true);
    // 3.
    const bool dependentes = configInt(QStringLiteral("CONTROLA_DEPENDENTE")) == 1;
    tsDependentes->setTabVisible(dependentes);
    tsInformacoes->setTabVisible(configInt(QStringLiteral("CLIENTE_FORNECEDOR")) == 1);
    // The dependents are read only when their tab is shown.
    if (dependentes)
        abreSatelite(Q_Dependentes);
    // 4.
    for (plat::Query* q :
         {&Q_Bloqueio, &Q_Instrucao_Cliente, &Q_Especie_Cobranca, &Q_Ocorrencia,
          &Q_Entidade2_Proprietario, &Q_Entidade2_Fornecedor, &Q_Entidade2_Informacao,
          &Q_Cliente_Linha, &Q_Modelo_Etiqueta, &Q_Categoria_Pedido_Cliente, &qryContatoCliente,
          &Q_Secao, &Q_CategoriaSaida, &qryCND, &Q_CNAECliente})
        abreSatelite(*q);
    Q_Tipo_Entidade.close();
    Q_Tipo_Entidade.paramByName(QStringLiteral("CODIGO_TIPO_ENTIDADE")).setValue(2);
    Q_Tipo_Entidade.open();
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_Parametros.open();
    const bool aprovacao = configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) == 1;
    // The two credit lists stay closed when approval is off. Step 11 reads them under the same
    // flag, and habilitaBotoesCredito tests that they are active.
    if (aprovacao) {
        abreSatelite(Q_Limite);
        abreSatelite(Q_Documentacao);
    }
    // 5.
    dbeSuframa->setReadOnly(false);
    dbeSuframa->setEnabled(true);
    if (!qryCliente.isEmpty() &&
        textoCliente(qryCliente, "CODIGO_SITUACAO") != QLatin1String("0") &&
        !textoCliente(qryCliente, "CODIGO_SITUACAO").isEmpty())
        DBESITUACAOExit();
    // 6.
    if (PermiteAlterarRegiao() && dbeRegiaoVenda->isEnabled() && isVisible())
        dbeRegiaoVenda->setFocus();
    // 7.
    PageControl1->setActivePage(tsDadosPessoais);
    // 8.
    if (qryCliente.isEmpty() || textoCliente(qryCliente, "ORIGEM").isEmpty()) {
        // An entity with no client yet gets a new row, whose defaults already include origin "C".
        // An existing row with a blank origin is put in edit just to receive it.
        if (qryCliente.isEmpty())
            qryCliente.insert();
        else
            qryCliente.edit();
        poeCliente(qryCliente, "ORIGEM", QStringLiteral("C"));
    }
    // 9.
    if (textoCliente(qryCliente, "ORIGEM") != QLatin1String("C")) {
        frame::SetControlsEnabled(this, false);
        cbIncluirTaxaAdicional->setEnabled(false);
        // The general call has also turned off the way out, so it is given back here.
        B_Sair->setEnabled(true);
    } else {
        frame::SetControlsEnabled(this, true);
        if (!PermiteAlterarRegiao())
            sbPesquisaRegiao->setEnabled(false);
        cbIncluirTaxaAdicional->setEnabled(true);
    }
    // 10.
    if (qryCliente.state() == plat::DataSet::State::Insert) {
        // A new client may choose its situation freely; for a stored one HabilitaSituacao decides.
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblSituacao, DBESITUACAO, sbPesquisaSituacao})
            w->setEnabled(true);
        DBESITUACAO->setColor(kClienteJanela);
    } else {
        HabilitaSituacao(campoCliente(qryCliente, "ID_ENTIDADE").asFloat());
    }
    // 11.
    TbSCredito->setTabVisible(aprovacao);
    if (aprovacao) {
        // One request at a time: a pending one blocks adding another, and only a pending one can
        // be deleted.
        const bool pendente =
            !Q_Limite.isEmpty() && textoCliente(Q_Limite, "SITUACAO") == QLatin1String("P");
        if (plat::SpeedButton* b =
                findChild<plat::SpeedButton*>(QStringLiteral("B_AdicionaLimite")))
            b->setEnabled(!pendente);
        if (plat::SpeedButton* b = findChild<plat::SpeedButton*>(QStringLiteral("B_ExcluiLimite")))
            b->setEnabled(pendente);
        // An empty list counts as not delivered at this point; habilitaBotoesCredito turns both
        // buttons off for it at the end.
        const bool entregue =
            !Q_Documentacao.isEmpty() && !campoCliente(Q_Documentacao, "DATA_ENTREGA").isNull();
        for (const char* n : {"B_RegistrarDocumento", "B_ExcluiDocumento"}) {
            if (plat::SpeedButton* b = findChild<plat::SpeedButton*>(QString::fromLatin1(n)))
                b->setEnabled(!entregue);
        }
    }
    // 12.
    const bool agri =
        frame::RamoAtividadeEmpresa(qint64(empresa.toDouble())) == QLatin1String("AGRI");
    if (agri) {
        // Properties belong to the entity and not to the client, so this query is keyed by
        // ID_ENTIDADE and cannot go through abreSatelite.
        Q_Propriedade.close();
        Q_Propriedade.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(campoCliente(d.qryEntidade, "ID_ENTIDADE").value());
        Q_Propriedade.open();
    }
    tsPropriedades->setTabVisible(agri);
    // 13.
    cbIncluirTelemarketing->setEnabled(!cbIncluirTelemarketing->checked());
    // 14.
    const bool juridica = formaJuridica() == QLatin1String("J");
    lblInscricaoMunicipal->setVisible(juridica);
    dbeInscricaoMunicipal->setVisible(juridica);
    // 15.
    if (textoCliente(qryCliente, "TIPO_PESSOA") == QLatin1String("E"))
        HabilitaEnderecoCobranca(true);
    else
        HabilitaEnderecoCobranca(webserviceCep() == 0);
    // 16.
    {
        // The right belongs to the session user. No setup row means no right, and the field is
        // then read-only and painted in the button colour to show it.
        const plat::Value direito = valorCliente(
            QStringLiteral("SELECT I.ALTERA_CNPJ_MATRIZ FROM TALDA_VEN.ITEM_SETUP_ENTIDADE I\n"
                           "  JOIN TALDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = "
                           "I.ID_TIPO_ENTIDADE\n"
                           "  JOIN TALDA_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = "
                           "I.ID_SETUP_ENTIDADE\n"
                           " WHERE S.USERNAME = SESSION_USER AND T.CODIGO_TIPO_ENTIDADE = 1"),
            {});
        const bool pode = !direito.isNull() && direito.toDouble() == 1;
        dbeCNPJMatriz->setReadOnly(!pode);
        dbeCNPJMatriz->setColor(pode ? kClienteJanela : kClienteBotao);
    }
    // 17.
    tsECF->setTabVisible(
        !valorCliente(QStringLiteral("SELECT 1 FROM TALDA_PDV.PARAMETRO_EMPRESA LIMIT 1"), {})
             .isNull());
    edtRotaExit();
    abaECF->habilitaDesabilitaECF(campoCliente(qryCliente, "EXPORTAR_MODULO_PDV").asInteger() == 1);
    vIdTipoAtendimentoOld = campoCliente(qryCliente, "ID_TIPO_ATENDIMENTO").asFloat();
    vCodigoTipoClienteOld = campoCliente(qryCliente, "CODIGO_TIPO_CLIENTE").asFloat();
    // From here on qryClienteBeforePost can see the sales parameters; its steps 11 and 13 do
    // nothing while this query is closed.
    Q_ParametrosVenda.close();
    Q_ParametrosVenda.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_ParametrosVenda.open();
    // 18.
    if (campoCliente(d.qryEntidade, "ATIVA").asInteger() != 0) {
        // Turns on far more than the user may be allowed to use, so later steps switch off again
        // what does not apply. The save button stays off until the editing state is known near the
        // end.
        frame::SetControlsEnabled(this, true);
        cbExportarModuloPDV->setEnabled(true);
        B_Grava->setEnabled(false);
    } else {
        frame::SetControlsEnabled(this, false);
        cbExportarModuloPDV->setEnabled(false);
        B_Sair->setEnabled(true);
    }
    // 19.
    abreSatelite(Q_TabelaPreco);
    Q_ModalidadeFrete.close();
    Q_ModalidadeFrete.open();
    // 20.
    if (d.rbCliente->checked()) {
        regraPainelCredito();
        // A record that step 8 already put in insert or edit skips this block, so its
        // INFO_SITUACAO is not touched here.
        if (!qryCliente.editing()) {
            qryCliente.edit();
            // A limit of 5000 gives "Aprovado", a null or zero limit gives "Pendente", and a
            // negative one leaves the field as it is.
            const plat::Field& limite = campoCliente(qryCliente, "LIMITE_CREDITO");
            if (!limite.isNull() && limite.asFloat() > 0)
                poeCliente(qryCliente, "INFO_SITUACAO", QStringLiteral("Aprovado"));
            else if (limite.isNull() || limite.asFloat() == 0)
                poeCliente(qryCliente, "INFO_SITUACAO", QStringLiteral("Pendente"));
        }
        DBE_LimiteCliente->setEnabled(false);
        B_SolicitarCredito->setEnabled(
            !Q_ValidaPanel.isEmpty() &&
            campoCliente(Q_ValidaPanel, "SOLICITAR_CREDITO").asInteger() == 1);
    }
    // 21.
    regraPainelCredito();
    // 22.
    const bool terceiros =
        textoCliente(d.Q_ConfigTalda, "ANALISE_CREDITO_TERCEIROS").toDouble() != 0;
    dbeFormaAnaliseCredito->setEnabled(terceiros);
    btnFormaAnaliseCredito->setEnabled(terceiros);
    cbConsumidorFinal->setEnabled(configInt(QStringLiteral("ATUALIZA_CONSUMIDOR_FINAL")) == 0);
    // 23.
    abreSatelite(Q_CNAECliente);
    Q_HorarioRecebimento.close();
    Q_HorarioRecebimento.open();
    V_SequencialTipoCliente_OLD = campoCliente(qryCliente, "SEQUENCIAL_TIPO_CLIENTE").asFloat();
    V_UtilizaTabelaPrecoPadrao =
        campoCliente(qryCliente, "UTILIZA_TABELA_PRECO_PADRAO").asInteger() == 1;
    abaPreferencias->aoMostrar();
    // Decided this late because step 20 may have just put the record in edit.
    B_Grava->setEnabled(editando());
    habilitaLinhasContasCND();
    // The general enabling above turned every button on; an empty list has
    // nothing to change, and the credit tab's rows decide its buttons.
    habilitaFamiliaGrupo();
    habilitaBotoesCredito();

    // Must stay last, to override the enabling above. Cancelling is needed even if the user typed
    // nothing, since steps 8 and 20 may have started an insert or edit of their own.
    if (somenteLeitura_) {
        // Nothing to save: the record is left as it was read.
        if (qryCliente.editing())
            qryCliente.cancel();
        frame::SetControlsEnabled(this, false);
        B_Sair->setEnabled(true);
        B_Grava->setEnabled(false);
        liberaMapas();
    }
}

// Gives back the two map buttons after the read-only lock has turned off the whole screen.
void TF_Entidade2_Cliente::liberaMapas() {
    btnMapsPrincipal->setEnabled(true);
    btnMapsCobranca->setEnabled(true);
}

// The panel and the request button: the panel follows the credit-analysis
// switch; the button is offered only to a user who may request credit, and
// taken away again when the client has nothing to show.
void TF_Entidade2_Cliente::regraPainelCredito() {
    // No parameter row means both the panel and the request button are off.
    const bool temLinha = Q_ValidaPanel.active() && !Q_ValidaPanel.isEmpty();
    const bool ativo =
        temLinha && campoCliente(Q_ValidaPanel, "ATIVAR_CONTROLE_ANALI_CREDITO").asInteger() == 1;
    const bool solicita =
        temLinha && campoCliente(Q_ValidaPanel, "SOLICITAR_CREDITO").asInteger() == 1;
    panLimiteCredito->setVisible(ativo);
    // Moves the block below up by 23 pixels, from 239 to 216, so that hiding the panel leaves no
    // gap.
    panAbaixoCredito->move(panAbaixoCredito->x(), ativo ? 239 : 216);
    bool habilita = solicita;
    // All three fields must be null to take the button away; a single one filled, even with a
    // limit of 0, leaves the user's right in force.
    if (campoCliente(qryCliente, "INFO_SITUACAO").isNull() &&
        campoCliente(qryCliente, "LIMITE_CREDITO").isNull() &&
        campoCliente(qryCliente, "LIMITE_CREDITO_AJUSTADO").isNull())
        habilita = false;
    B_SolicitarCredito->setEnabled(habilita);
    // Keeps the limit as the text shown in the box at this moment, so each call replaces the value
    // kept before.
    FGuardaValorCredito = DBE_LimiteCliente->text();
}

// ---------------------------------------------------------------- tabs and attachments

void TF_Entidade2_Cliente::PageControl1Change() {
    plat::TabSheet* aba = PageControl1->activePage();
    if (aba == tsAgentes) {
        // Read when the tab is chosen and again on each return to it, which is why FormShow does
        // not open this list.
        abreSatelite(Q_ClienteRepresentante);
    } else if (aba == tsEnderecoCobranca) {
        // Only for a client not saved yet: the postcode's exit step is run as if the user had just
        // left that box.
        if (qryCliente.state() == plat::DataSet::State::Insert)
            dbeCEPExit();
    } else if (aba == tsContabilidade) {
        abaContabilidade->abaSelecionada();
    } else if (aba == tsPreferencias) {
        abaPreferencias->abaSelecionada();
    }
}

void TF_Entidade2_Cliente::btnArquivoClick() {
    // Repeats the button's own state because the method can also be called without a click on it,
    // and needs a current occurrence for the key below.
    if (!btnArquivo->isEnabled() || Q_Ocorrencia.isEmpty())
        return;
    // The file contents are read only now, for the one occurrence chosen, so the list does not
    // have to carry them.
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT NOME_ARQUIVO, ARQUIVO, ARQUIVO_OCORRENCIA FROM TALDA_FIN.OCORRENCIA_CLIENTE\n"
        " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL"));
    q.paramByName(QStringLiteral("SEQUENCIAL"))
        .setValue(campoCliente(Q_Ocorrencia, "SEQUENCIAL_OCORRENCIA_CLIENTE").value());
    q.open();
    // Only the stored name's last part is used, so a name cannot lead outside
    // the folder.
    const QString nome =
        q.isEmpty() ? QString() : frame::NomeArquivoGuardado(textoCliente(q, "NOME_ARQUIVO"));
    // Covers an occurrence that is no longer in the table as well as one whose stored name is
    // empty.
    if (nome.isEmpty()) {
        frame::informa(QStringLiteral("Não há aquivo em anexo! Verifique."));
        return;
    }
    const plat::Field& dados = campoCliente(q, "ARQUIVO_OCORRENCIA");
    // ARQUIVO_OCORRENCIA has priority and ARQUIVO is used only when it is null; a value that is
    // present but has no bytes does not fall back.
    const QByteArray bytes =
        dados.isNull() ? campoCliente(q, "ARQUIVO").asBytes() : dados.asBytes();
    // The last argument is the message for a failed write, prepared here because it names the full
    // path of the file.
    frame::AbreAnexoGuardado(pastaAnexosCliente(), nome, bytes,
                             QStringLiteral("Não foi possível gravar o anexo em ") +
                                 pastaAnexosCliente() + QLatin1Char('/') + nome);
}

}  // namespace registry

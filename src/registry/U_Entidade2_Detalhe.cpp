/*
 * Edits one party with its roles, e-mails and phones inside a long-lived database transaction.
 * PreparaDetalhe loads or starts the party, opens the role queries and starts the transaction;
 * role rows are written into it through GravaPapelEntidade, and it is committed by
 * ConfirmaTransacaoEntidade, B_NovoClick or FormClose. A failed commit reloads the screen from the
 * database and starts a new transaction. TTipoEntidade values index the role queries, the check
 * boxes, the radios and kPapeisEntidade, so these must keep one order. FormCreate sets the global
 * F_Entidade2_Detalhe, through which the free functions reach the open form.
 */
#include "registry/U_Entidade2_Detalhe.h"

#include <QMap>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Savepoint.h"
#include "frame/Rotinas.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/CheckCPF_CGC.h"
#include "registry/U_CEP.h"
#include "registry/U_CepCadastro.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_EnderecoR.h"
#include "registry/U_Entidade2_Detalhe_Interno.h"
#include "registry/U_Historico_Entidade.h"
#include "registry/U_Login_Confirmacao.h"
#include "registry/U_SEFAZ.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

// The entity detail: the role set, the masked edit, the form's life cycle,
// preparation, defaults, transaction, and its buttons and closing.

namespace registry {

using namespace entidade_interno;

TF_Entidade2_Detalhe* F_Entidade2_Detalhe = nullptr;

namespace {

const QString kSemTipo =
    QStringLiteral("É necessario relacionar o novo registro a um Tipo de Entidade!");

const QString kEmailFaturamento = QStringLiteral(
    "É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta "
    "Entidade!");

const QColor kCinza(0xD3, 0xD3, 0xD3);

// literals are kept in the stored text.
QString mascaraQt(const QString& mask, bool& literais) {
    // A mask has up to three parts split by semicolons: the pattern, the literal flag and the
    // blank character. Only a second part of exactly 0 drops the literals from the stored text; a
    // missing one keeps them.
    const QStringList parts = mask.split(QLatin1Char(';'));
    literais = parts.size() < 2 || parts[1] != QLatin1String("0");
    const QString m = parts.value(0);
    // Qt uses 9 for a required digit and 0 for an optional one, the reverse of the masks given
    // here, so the two swap. Each character is translated once in a single pass; replacing one
    // digit and then the other over the whole text would undo the swap.
    static const QMap<QChar, QChar> troca = {
        {QLatin1Char('0'), QLatin1Char('9')}, {QLatin1Char('9'), QLatin1Char('0')},
        {QLatin1Char('L'), QLatin1Char('A')}, {QLatin1Char('l'), QLatin1Char('a')},
        {QLatin1Char('A'), QLatin1Char('N')}, {QLatin1Char('a'), QLatin1Char('n')},
        {QLatin1Char('C'), QLatin1Char('X')}, {QLatin1Char('c'), QLatin1Char('x')},
        {QLatin1Char('#'), QLatin1Char('#')}, {QLatin1Char('>'), QLatin1Char('>')},
        {QLatin1Char('<'), QLatin1Char('<')}};
    // These have a meaning in a Qt mask, so as plain literals they need a backslash in front.
    static const QString especiais = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    QString out;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        // A backslash makes the next character a literal, which is escaped again only if Qt would
        // read it as special. The pattern 00000\-000 thus comes out as 99999-999, with the hyphen
        // bare. A backslash at the very end has nothing to escape and is treated as an ordinary
        // character.
        if (c == QLatin1Char('\\') && i + 1 < m.size()) {
            const QChar lit = m[++i];
            if (especiais.contains(lit))
                out += QLatin1Char('\\');
            out += lit;
        } else if (troca.contains(c)) {
            out += troca.value(c);
        } else {
            if (especiais.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    // An empty pattern must give an empty Qt mask, which means no mask; a lone semicolon and blank
    // would not.
    if (out.isEmpty())
        return {};
    // Qt takes the blank character after a semicolon, so 00000\-000;1;_ ends as 99999-999;_ and an
    // underscore is also the default when the third part is missing or empty.
    const QString branco =
        parts.size() >= 3 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral("_");
    return out + QLatin1Char(';') + branco;
}

// A commit of the party's transaction asked for by a record editor.
void confirmaPelaEntidade(plat::Database& banco) {
    // With the detail open the commit goes through it, so that it can start the next transaction
    // and recover from a failure. The given connection is used only when no detail is open.
    if (F_Entidade2_Detalhe)
        F_Entidade2_Detalhe->ConfirmaTransacaoEntidade();
    else if (banco.inTransaction())
        banco.commit();
}

}  // namespace

// ---------------------------------------------------------------- role set

void IncluiTipoEntidade(TTiposEntidade& set, TTipoEntidade tipo) {
    // Each role is one bit, so adding a role twice changes nothing: value 3 sets 1 << 3, which is
    // 8. The cast brings the result back to the set's own type.
    set = TTiposEntidade(set | (1u << unsigned(tipo)));
}

// Brings the role's bit down to position 0: a set of 8 asked for value 3 gives 1, and for value 2
// gives 2, whose lowest bit is 0.
bool ContemTipoEntidade(TTiposEntidade set, TTipoEntidade tipo) {
    return (set >> unsigned(tipo)) & 1u;
}

void LimpaTiposEntidade(TTiposEntidade& set) {
    set = 0;
}

// The table is indexed by the role's value, so its entries must stand in the order of
// TTipoEntidade.
const TPapelEntidade& PapelEntidade(TTipoEntidade tipo) {
    return kPapeisEntidade[int(tipo)];
}

void RegistraTelaEntidade(const QString& classe, TFabricaTelaEntidade fabrica) {
    // An empty factory takes the registration away, so TelaEntidadeRegistrada then answers false
    // for that class.
    if (fabrica)
        telasEntidade().insert(classe, std::move(fabrica));
    else
        telasEntidade().remove(classe);
}

void RegistraDocumentoPecuarista(TDocumentoPecuarista atualiza) {
    // There is one slot, so a new function replaces the one registered before.
    documentoPecuarista() = std::move(atualiza);
}

bool TelaEntidadeRegistrada(const QString& classe) {
    return telasEntidade().contains(classe);
}

// Saves the role row and makes sure the party has a relationship row for that role. It depends on
// the open detail, which supplies both the party's ID and the role's ID, and so throws when there
// is none.
void GravaPapelEntidade(plat::DataSet& papel, TTipoEntidade tipo) {
    TF_Entidade2_Detalhe* d = F_Entidade2_Detalhe;
    if (!d)
        throw plat::Error(QStringLiteral("Nenhuma entidade aberta."));
    // The role row and its relationship row go together: on a failure the
    // mark takes both back as it goes, and the party's writes made before
    // stay in its transaction.
    plat::Savepoint marca(frame::db());
    try {
        // The row must leave its edit state first, so that applyUpdates sends what was just typed.
        if (papel.editing())
            papel.post();
        papel.applyUpdates();
        // The role's database ID is not a constant in the code. FormCreate passes the role codes
        // to Q_Parametro_Setup, and the column named by colunaSetup gives the matching ID.
        const plat::Value idTipo =
            d->Q_Parametro_Setup.fieldByName(QString::fromLatin1(PapelEntidade(tipo).colunaSetup))
                .value();
        const plat::Value idEntidade =
            d->qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value();
        plat::Query existe;
        existe.sql().setText(QStringLiteral(
            "SELECT COUNT(*) N FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE "
            "WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE"));
        existe.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
        existe.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(idTipo);
        existe.open();
        // The first save of a role finds 0 and inserts the relationship; a later save finds it
        // there and adds no second one.
        if (existe.field(0).asInteger() == 0) {
            plat::Query insere;
            insere.sql().setText(
                QStringLiteral("INSERT INTO TALDA_VEN.RELACIONAMENTO_ENTIDADE "
                               "(ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES "
                               "(NEXTVAL('TALDA_VEN.SQ_RELACIONAMENTO_ENTIDADE'), :ID_ENTIDADE, "
                               ":ID_TIPO_ENTIDADE)"));
            insere.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
            insere.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(idTipo);
            insere.execSql();
        }
        // commitUpdates comes last because it drops the pending changes of the query. A failure in
        // any step before it leaves them there for another try.
        marca.release();
        papel.commitUpdates();
    } catch (...) {
        // The post may already have ended the edit, so the row is opened again for the user to
        // correct and save. The exception still goes on to the caller.
        if (papel.active() && !papel.editing())
            papel.edit();
        throw;
    }
}

// ---------------------------------------------------------------- masked edit

TDBMaskEdit::TDBMaskEdit(const QString& name, QWidget* parent) : plat::DBEdit(name, parent) {}

void TDBMaskEdit::setEditMask(const QString& mask) {
    // The mask is kept as given because store needs its literal flag, which is lost in the Qt form
    // of the mask.
    mask_ = mask;
    bool literais = true;
    setInputMask(mascaraQt(mask, literais));
}

void TDBMaskEdit::store(plat::Field& f) {
    bool literais = true;
    // Called only for the literal flag; the translated mask is not used here.
    mascaraQt(mask_, literais);
    const QString t = text().trimmed();
    bool algum = false;
    QString so;
    for (const QChar c : t) {
        if (c.isLetterOrNumber()) {
            algum = true;
            so += c;
        }
    }
    // A text with no letter or digit counts as empty: an unfilled postal code still shows its
    // hyphen, and the field becomes null instead of holding that hyphen. Otherwise 12345-678 is
    // stored as it stands when the mask keeps literals, and as 12345678 when its second part is 0.
    // Without a mask the trimmed text is stored whole.
    if (!algum)
        f.clear();
    else
        f.setAsString(literais || mask_.isEmpty() ? t : so);
}

// ---------------------------------------------------------------- the form

TF_Entidade2_Detalhe::TF_Entidade2_Detalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Detalhe"));
    setCaption(QStringLiteral("Entidade Detalhe"));
    montaConsultas();
    montaPapeis();
    montaTela();
    MainTable = &qryEntidade;
}

TF_Entidade2_Detalhe::~TF_Entidade2_Detalhe() {
    // Covers a form destroyed without FormDestroy. If another instance has taken the global over,
    // the pointer and the commit hook are its own and stay.
    if (F_Entidade2_Detalhe == this) {
        F_Entidade2_Detalhe = nullptr;
        forms::TF_DetailGrid2::commitCallersTransaction = nullptr;
    }
}

plat::Query& TF_Entidade2_Detalhe::qryTipo(TTipoEntidade tipo) {
    // The position in this list is the role's value in TTipoEntidade, so a new role must be added
    // at the same place in both.
    plat::Query* q[kTiposEntidade] = {&qryAssessorPecuario, &qryCliente,    &qryFornecedor,
                                      &qryFuncionario,      &qryPecuarista, &qryRepresentante,
                                      &qryTransportadora,   &qry_Cooperado, &qryTerceiro};
    return *q[int(tipo)];
}

// ---------------------------------------------------------------- life cycle

void TF_Entidade2_Detalhe::fecha(int resultado) {
    // A modal form ends by its result; a form shown otherwise just closes and the result is
    // dropped.
    if (showingModal())
        setModalResult(resultado);
    else
        closeForm();
}

int TF_Entidade2_Detalhe::configInt(const QString& coluna) {
    const plat::Value v = frame::ConfigValue(coluna);
    // A null setting reads as 0, so the switches tested against 1 count as off.
    return v.isNull() ? 0 : int(v.toInt());
}

bool TF_Entidade2_Detalhe::brasil() {
    // Opens the configuration on demand, so callers need not care whether it is already open.
    if (!Q_ConfigTalda.active())
        Q_ConfigTalda.open();
    return Q_ConfigTalda.fieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA")).asInteger() == 55;
}

void TF_Entidade2_Detalhe::focaCampo(QWidget* w) {
    // A null, disabled or hidden control is passed over, so callers can ask for focus without
    // checking first.
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

void TF_Entidade2_Detalhe::FormCreate() {
    F_Entidade2_Detalhe = this;
    // Record editors opened inside the party's edit commit through it.
    forms::TF_DetailGrid2::commitCallersTransaction = &confirmaPelaEntidade;
    // Closed before it is opened so that the configuration is read afresh for this form.
    Q_ConfigTalda.close();
    Q_ConfigTalda.open();
    // Parameter and result column share the name in colunaSetup: the role's code goes in under it,
    // and the role's database ID is later read from the column of that name.
    for (const TPapelEntidade& p : kPapeisEntidade)
        Q_Parametro_Setup.paramByName(QString::fromLatin1(p.colunaSetup)).setAsInteger(p.codigo);
    Q_Parametro_Setup.open();
    // These three forms are made without an owner, so FormDestroy has to release them.
    F_SEFAZ = plat::Form::create<TF_SEFAZ>(nullptr);
    F_CEP = plat::Form::create<TF_CEP>(nullptr);
    F_Historico_Entidade = plat::Form::create<TF_Historico_Entidade>(nullptr);
    alterandoCliente = false;
    ativandoDaTelaVeiculos = false;
}

void TF_Entidade2_Detalhe::FormDestroy() {
    // The global and the hook are cleared before anything else, so a commit asked for from here on
    // no longer goes through a form that is being taken down.
    if (F_Entidade2_Detalhe == this) {
        F_Entidade2_Detalhe = nullptr;
        forms::TF_DetailGrid2::commitCallersTransaction = nullptr;
    }
    if (F_SEFAZ)
        F_SEFAZ->release();
    if (F_CEP)
        F_CEP->release();
    if (F_Historico_Entidade)
        F_Historico_Entidade->release();
    // The globals are cleared after the release so that they do not keep pointing at forms that
    // are gone.
    F_SEFAZ = nullptr;
    F_CEP = nullptr;
    F_Historico_Entidade = nullptr;
}

void TF_Entidade2_Detalhe::aplicaMascaras() {
    edtUF->setEditMask(QStringLiteral(">ll"));
    // The document mask follows the legal form: index 0 takes the company mask and 1 the personal
    // one, each from the settings for a Brazilian company or from the EXTERIOR columns otherwise.
    // Any other index removes the document and postal code masks. MASK_CNPJ and MASK_CPF must be
    // loaded before this runs.
    const int tipo = dbrgFormaJuridica->itemIndex();
    const bool br = brasil();
    const QString cep = QStringLiteral("00000\\-000;1;_");
    if (tipo == 0) {
        edtCPF_CNPJ->setEditMask(
            br ? MASK_CNPJ : textoEntidade(Q_ConfigTalda, "EXTERIOR_MASCARA_PESSOA_JURID"));
        edtCEP->setEditMask(cep);
    } else if (tipo == 1) {
        edtCPF_CNPJ->setEditMask(
            br ? MASK_CPF : textoEntidade(Q_ConfigTalda, "EXTERIOR_MASCARA_PESSOA_FISICA"));
        edtCEP->setEditMask(cep);
    } else {
        edtCPF_CNPJ->setEditMask(QString());
        edtCEP->setEditMask(QString());
    }
}

void TF_Entidade2_Detalhe::FormShow() {
    resize(745, height());
    sbCadastroCep->setVisible(configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP")) == 0);
    PageControl1->setActivePage(tsDados);
    // Both masks are read before aplicaMascaras, which uses them.
    MASK_CNPJ = frame::ConfigValue(QStringLiteral("mascara_cnpj")).toString();
    MASK_CPF = frame::ConfigValue(QStringLiteral("mascara_cpf")).toString();
    aplicaMascaras();
    if (qryEntidade.active())
        dbrgFormaJuridicaClick();
    // With situacao at A the legal form is locked; whether the document number may change is
    // decided further down by the user's rights.
    if (situacao == QLatin1String("A")) {
        dbrgFormaJuridica->setEnabled(false);
        focaCampo(edtCPF_CNPJ);
    }
    const bool novo = situacao == QLatin1String("N");
    edtCodigoEntidade->setEnabled(novo);
    edtCodigoEntidade->setReadOnly(!novo);
    edtCodigoEntidade->setColor(novo ? kEntidadeJanela : kCinza);
    pnlRegimeEspecial->setVisible(cbPecuarista->checked());

    // Phones are shown in one place at a time: in their own tab with telemarketing on, or in the
    // three plain fields with it off.
    const bool telemarketing = configInt(QStringLiteral("utiliza_telemarketing")) == 1;
    tsTelefones->setTabVisible(telemarketing);
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtFone, edtFax, edtCelular, lblFone, lblFax, lblCelular})
        w->setVisible(!telemarketing);
    // Closed even when no party is loaded, so that the grid does not keep the phones of an earlier
    // one.
    Q_Telefones.close();
    if (qryEntidade.active()) {
        Q_Telefones.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        Q_Telefones.open();
    }

    // PreparaDetalhe normally has the transaction open already; this covers a party opened without
    // it and never starts a second one.
    if (qryEntidade.active() && !frame::db().inTransaction())
        frame::db().startTransaction();

    if (situacao == QLatin1String("A")) {
        plat::Query altera;
        // The codes of the marked roles travel as one text, so roles 1 and 3 arrive as 1,3, and
        // the server splits it into an array. The ascending order puts a 0 ahead of a 1, so one
        // marked role without the right is enough to lock the number.
        altera.sql().setText(QStringLiteral(
            "SELECT I.ALTERA_CPF_CNPJ FROM TALDA_VEN.ITEM_SETUP_ENTIDADE I\n"
            "  JOIN TALDA_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE\n"
            "  JOIN TALDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = I.ID_TIPO_ENTIDADE\n"
            " WHERE UPPER(S.USERNAME) = UPPER(SESSION_USER)\n"
            "   AND T.CODIGO_TIPO_ENTIDADE = ANY (STRING_TO_ARRAY(:CODIGOS, ',')::NUMERIC[])\n"
            " ORDER BY I.ALTERA_CPF_CNPJ"));
        altera.paramByName(QStringLiteral("CODIGOS")).setAsString(ListaCodigosTipoEntidade());
        altera.open();
        // With no setup row for the user and these roles, the field stays as it was.
        if (!altera.isEmpty()) {
            const bool pode = altera.field(0).asInteger() != 0;
            edtCPF_CNPJ->setEnabled(pode);
            edtCPF_CNPJ->setReadOnly(!pode);
            edtCPF_CNPJ->setColor(pode ? kEntidadeJanela : kEntidadeMenu);
        }
    }
    CB_DocumentoTemporario->setVisible(configInt(QStringLiteral("UTILIZA_CONTROLE_CNPJ_TEMP")) !=
                                       0);

    Q_Email.close();
    if (qryEntidade.active()) {
        Q_Email.paramByName(QStringLiteral("id_entidade"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        Q_Email.open();
    }
    Q_TipoEmail.close();
    Q_TipoEmail.open();

    mostraInativa(qryEntidade.active() && !qryEntidade.isEmpty() &&
                  qryEntidade.fieldByName(QStringLiteral("ATIVA")).asInteger() == 0);
    // Must follow mostraInativa, which enables the controls of an active party again and would
    // undo this read-only view.
    if (FFlagAnaliseCreditoDetalhes)
        DetalhesAnaliseCredito();
}

void TF_Entidade2_Detalhe::mostraInativa(bool inativa) {
    // The button offers the opposite of the present state, so an inactive party gets the caption
    // for activating it.
    B_Bloquear->setText(inativa ? QStringLiteral("&Ativar") : QStringLiteral("&Inativar"));
    PnlEntidadeBloqueada->setVisible(inativa);
    frame::SetControlsEnabled(this, !inativa);
    dbgEmail->setEnabled(!inativa);
    dbgTelefones->setEnabled(!inativa);
    // The role boxes only show what is held, and the radios follow the
    // user's rights, whatever the container routine did.
    for (plat::CheckBox* c : cbTipos)
        c->setEnabled(false);
    if (qryEntidade.active())
        HabilitaTiposEntidade();
    // Everything was just disabled with the form, so the three buttons still needed on an inactive
    // party are opened again: leaving, the history and activating.
    if (inativa) {
        B_Sair->setEnabled(true);
        B_Historico->setEnabled(true);
        B_Bloquear->setEnabled(true);
    }
}

void TF_Entidade2_Detalhe::DetalhesAnaliseCredito() {
    // The pages, the role group and the writing buttons with their menu items are all switched
    // off, and B_Sair is enabled last so that the user can leave.
    for (plat::TabSheet* t : PageControl1->pages())
        frame::SetControlsEnabled(t, false);
    frame::SetControlsEnabled(gbTiposEntidade, false);
    for (QWidget* w : std::initializer_list<QWidget*>{B_Novo, B_Grava, B_Historico, B_Bloquear})
        w->setEnabled(false);
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);
    B_Sair->setEnabled(true);
}

QString TF_Entidade2_Detalhe::ListaCodigosTipoEntidade() {
    static const TTipoEntidade ordem[] = {teCliente,          teRepresentante, teFornecedor,
                                          teTransportadora,   tePecuarista,    teFuncionario,
                                          teAssessorPecuario, teCooperado,     teTerceiro};
    QStringList codigos;
    for (TTipoEntidade t : ordem) {
        // The list holds the codes from kPapeisEntidade and not the positions in TTipoEntidade.
        // With no role marked it is 0 instead of an empty text, so the caller gets a number in
        // every case.
        if (papelMarcado(t))
            codigos << QString::number(PapelEntidade(t).codigo);
    }
    return codigos.isEmpty() ? QStringLiteral("0") : codigos.join(QLatin1Char(','));
}

// ---------------------------------------------------------------- preparation

void TF_Entidade2_Detalhe::AbreTiposEntidade(bool abre) {
    // All role queries are closed first, since their parameters are about to change. With abre
    // false that is the whole job.
    for (int i = 0; i < kTiposEntidade; ++i)
        qryTipo(TTipoEntidade(i)).close();
    if (!abre)
        return;
    // With no party the queries open on ID 0 instead of staying closed, because MarcaTiposEntidade
    // and RadioTipoClick ask them whether they are empty.
    const plat::Value id = qryEntidade.active() && !qryEntidade.isEmpty()
                               ? qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value()
                               : plat::Value(0);
    for (int i = 0; i < kTiposEntidade; ++i) {
        plat::Query& q = qryTipo(TTipoEntidade(i));
        q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(id);
        // These two queries also take the role's own ID as a parameter.
        if (i == teAssessorPecuario || i == tePecuarista) {
            q.paramByName(QStringLiteral("ID_TIPO_ENTIDADE"))
                .setValue(Q_Parametro_Setup
                              .fieldByName(QString::fromLatin1(kPapeisEntidade[i].colunaSetup))
                              .value());
        }
        q.open();
    }
}

// Role queries close before the party and open after it is read, because they take its ID.
// Permissions are loaded before the boxes are marked, since marking ends by enabling the radios
// from them. For a new party the callers here pass ID 0 and true.
void TF_Entidade2_Detalhe::PreparaDetalhe(int IDEnt, bool Insere) {
    AbreTiposEntidade(false);
    qryEntidade.close();
    qryEntidade.paramByName(QStringLiteral("ID_ENTIDADE")).setAsInteger(IDEnt);
    qryEntidade.open();
    // Keeps the document number as the database had it, before any edit.
    cpfCnpjLido_ = qryEntidade.isEmpty() ? QString() : textoEntidade(qryEntidade, "CPF_CNPJ");
    AbreTiposEntidade(true);
    // The append comes after the role queries are open. With IDEnt 0 they were opened on ID 0, and
    // the new party's own ID only arrives with qryEntidadeAfterInsert.
    if (Insere)
        qryEntidade.append();
    CarregaPermissoesTipoEntidade();
    MarcaTiposEntidade();
    if (qryEntidade.active() && !frame::db().inTransaction())
        frame::db().startTransaction();
}

void TF_Entidade2_Detalhe::CarregaPermissoesTipoEntidade() {
    LimpaTiposEntidade(TiposPermitidos);
    qrySetupEntidade.close();
    qrySetupEntidade.open();
    for (qrySetupEntidade.first(); !qrySetupEntidade.eof(); qrySetupEntidade.next()) {
        // Either permission at 1 is enough to allow the role; a row with neither is skipped.
        if (qrySetupEntidade.fieldByName(QStringLiteral("PERMISSAO_CADASTRO")).asInteger() != 1 &&
            qrySetupEntidade.fieldByName(QStringLiteral("PERMISSAO_FULL")).asInteger() != 1) {
            continue;
        }
        const qint64 id =
            qrySetupEntidade.fieldByName(QStringLiteral("ID_TIPO_ENTIDADE")).asInteger();
        for (int i = 0; i < kTiposEntidade; ++i) {
            // The setup rows carry the database ID of a role, so it is compared with the ID column
            // of each role to find the bit to set. A role with no ID in the setup is null and must
            // not match, not even an ID of 0.
            const plat::Field& f =
                Q_Parametro_Setup.fieldByName(QString::fromLatin1(kPapeisEntidade[i].colunaSetup));
            if (!f.isNull() && f.asInteger() == id)
                IncluiTipoEntidade(TiposPermitidos, TTipoEntidade(i));
        }
    }
    qrySetupEntidade.close();
}

void TF_Entidade2_Detalhe::MarcaTiposEntidade() {
    // A role is held when its query has a row, so the role queries must be open by now.
    for (int i = 0; i < kTiposEntidade; ++i)
        cbTipos[size_t(i)]->setChecked(!qryTipo(TTipoEntidade(i)).isEmpty());
    HabilitaTiposEntidade();
}

bool TF_Entidade2_Detalhe::papelMarcado(TTipoEntidade t) const {
    return cbTipos[size_t(t)]->checked();
}

bool TF_Entidade2_Detalhe::algumPapelMarcado() const {
    for (plat::CheckBox* c : cbTipos) {
        if (c->checked())
            return true;
    }
    return false;
}

int TF_Entidade2_Detalhe::tipoSelecionado() const {
    for (int i = 0; i < kTiposEntidade; ++i) {
        if (rbTipos[size_t(i)]->checked())
            return i;
    }
    // No radio is checked; a caller must test for -1 before using the result as a role.
    return -1;
}

void TF_Entidade2_Detalhe::HabilitaTiposEntidade() {
    // No party loaded counts as active here, so the radios follow the permissions alone. For an
    // inactive party a role must be both permitted and already held.
    const bool ativa = !qryEntidade.active() || qryEntidade.isEmpty() ||
                       qryEntidade.fieldByName(QStringLiteral("ATIVA")).asInteger() == 1;
    for (int i = 0; i < kTiposEntidade; ++i) {
        const bool pode = ContemTipoEntidade(TiposPermitidos, TTipoEntidade(i));
        rbTipos[size_t(i)]->setEnabled(ativa ? pode : pode && papelMarcado(TTipoEntidade(i)));
    }
    // The enabled radios may have changed, so the two buttons are worked out again.
    RadioTipoClick();
}

void TF_Entidade2_Detalhe::RadioTipoClick() {
    // The co-op radio is not part of the hub's search.
    int sel = -1;
    for (int i : {teAssessorPecuario, teCliente, teFornecedor, teFuncionario, tePecuarista,
                  teRepresentante, teTransportadora, teTerceiro}) {
        if (rbTipos[size_t(i)]->checked()) {
            sel = i;
            break;
        }
    }
    // Looked at only when no other role is selected, so the detail button works for this role too.
    if (sel < 0 && rbCooperado->checked())
        sel = teCooperado;
    bbEditTipoEntidade->setText(QStringLiteral("&Detalhe"));
    bbEditTipoEntidade->setEnabled(sel >= 0);
    // Here no party counts as not active, unlike in HabilitaTiposEntidade, because there is then
    // nothing to delete.
    const bool ativa = qryEntidade.active() && !qryEntidade.isEmpty() &&
                       qryEntidade.fieldByName(QStringLiteral("ATIVA")).asInteger() == 1;
    // Deleting needs a selected role that the party holds, an active party, and a form not opened
    // from the vehicle screen. The two tests below can only take the permission away.
    bool apaga = sel >= 0 && papelMarcado(TTipoEntidade(sel)) && !ativandoDaTelaVeiculos && ativa;
    // A client row is deletable here only when its ORIGEM is C.
    if (sel == teCliente && !qryCliente.isEmpty() &&
        textoEntidade(qryCliente, "ORIGEM") != QLatin1String("C")) {
        apaga = false;
    }
    if (sel == teFuncionario && !qryFuncionario.isEmpty()) {
        // Moves to the first row before the test, since the query may stand elsewhere. An employee
        // with a dismissal date cannot be deleted.
        qryFuncionario.first();
        if (!qryFuncionario.fieldByName(QStringLiteral("DATA_DEMISSAO")).isNull())
            apaga = false;
    }
    bbDelTipoEntidade->setEnabled(apaga);
}

// Copies the current row of qryEntidade into the structure, unsaved edits included, so the query
// must be open on a party. Only the first character of TIPO_ENTIDADE is taken.
void TF_Entidade2_Detalhe::PegaDadosEntidade(TEntidade& e) {
    plat::DataSet& q = qryEntidade;
    e.ID = qint32(q.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger());
    e.CodigoEntidade = qint32(q.fieldByName(QStringLiteral("CODIGO_ENTIDADE")).asInteger());
    e.TipoPessoa = textoEntidade(q, "TIPO_ENTIDADE").left(1);
    e.CGC = textoEntidade(q, "CPF_CNPJ");
    e.IE = textoEntidade(q, "RG_INSCRICAO");
    e.Nome = textoEntidade(q, "NOME");
    e.DataNascimento = q.fieldByName(QStringLiteral("DATA_NASCIMENTO")).asDateTime();
    e.Fantasia = textoEntidade(q, "FANTASIA");
    e.CEP = textoEntidade(q, "CEP");
    e.Endereco = textoEntidade(q, "ENDERECO");
    e.Numero = textoEntidade(q, "NUMERO");
    e.Bairro = textoEntidade(q, "BAIRRO");
    e.Cidade = textoEntidade(q, "CIDADE");
    e.UF = textoEntidade(q, "UF");
    e.CaixaPostal = textoEntidade(q, "CAIXA_POSTAL");
    e.EMail = textoEntidade(q, "E_MAIL");
    e.Fone = textoEntidade(q, "FONE");
    e.FAX = textoEntidade(q, "FAX");
    e.Obs = textoEntidade(q, "OBSERVACAO");
    e.Celular = textoEntidade(q, "CELULAR");
}

bool TF_Entidade2_Detalhe::Verifica_Permissao_Manutencao_Agente() {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT PERMITE_INCLUIR_AGENTE FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE TRIM(USERNAME) = TRIM(SESSION_USER) LIMIT 1"));
    q.open();
    // No employee row, a null and a 0 all refuse. The warning is shown here, so a caller only has
    // to stop on false.
    if (q.isEmpty() || q.field(0).isNull() || q.field(0).asInteger() == 0) {
        plat::messageBox(
            QStringLiteral("Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! "
                           "Verificar com o Administrador do Sistema as permissões no cadastro de "
                           "Funcionário!"),
            QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    return true;
}

// Runs directly and not through cached updates, so the request becomes part of the transaction
// that is open. It starts in state P like one made on the client's request screen, but with ORIGEM
// set to EN, which that screen leaves empty. AQuery must stand on a row with CODIGO_CLIENTE and
// LIMITE_CREDITO_AJUSTADO.
void TF_Entidade2_Detalhe::InsereLimiteCredito(plat::DataSet& AQuery) {
    plat::Query q;
    q.setName(QStringLiteral("Q_InsereSolicitacaoCredito"));
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA,\n"
        "  USUARIO, VALOR_SOLICITADO, SITUACAO, MOTIVO, ORIGEM)\n"
        "VALUES (NEXTVAL('TALDA_FIN.SQ_LIMITE_SOLICITACAO'), :CODIGO_CLIENTE, SYSDATE(), "
        "SESSION_USER,\n"
        "  :VALOR_SOLICITADO, 'P', 'LIMITE DE CRÉDITO INICIAL', 'EN')"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(AQuery.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    q.paramByName(QStringLiteral("VALOR_SOLICITADO"))
        .setValue(AQuery.fieldByName(QStringLiteral("LIMITE_CREDITO_AJUSTADO")).value());
    q.execSql();
}

// ---------------------------------------------------------------- defaults

void TF_Entidade2_Detalhe::qryEntidadeNewRecord() {
    poeEntidade(qryEntidade, "TIPO_ENTIDADE", QStringLiteral("J"));
    poeEntidade(qryEntidade, "APROVACAO", QStringLiteral("S"));
}

void TF_Entidade2_Detalhe::qryEntidadeAfterInsert() {
    const QString usuario = frame::CurrentDbUser();
    // Only the date of the server clock is used, so a wrong clock on the workstation does not
    // reach the record.
    const QDate hoje = frame::ServerNow().date();
    poeEntidade(qryEntidade, "CADASTRO",
                usuario + QStringLiteral(" - ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
    poeEntidade(qryEntidade, "DATA_CADASTRO", hoje);
    poeEntidade(qryEntidade, "USUARIO", usuario);
    for (const char* c : {"REGIME_ESPECIAL", "DOCUMENTO_TEMPORARIO", "SIMPLES_NACIONAL",
                          "NAO_CONTRIBUINTE_ICMS", "PARTE_RELACIONADA"})
        poeEntidade(qryEntidade, c, 0);
    poeEntidade(qryEntidade, "ATIVA", 1);
    // One sequence number serves as both ID and code: 120 gives 120 in both. The code field is
    // open for a new party, so the code may be changed later while the ID is the key the roles,
    // e-mails and phones refer to.
    const long long id = frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_ENTIDADE"));
    poeEntidade(qryEntidade, "ID_ENTIDADE", id);
    poeEntidade(qryEntidade, "CODIGO_ENTIDADE", id);
}

// ---------------------------------------------------------------- transaction

void TF_Entidade2_Detalhe::comitaTransacao() {
    // Nothing to commit is not an error, so callers need not test for a transaction first.
    if (!frame::db().inTransaction())
        return;
    try {
        frame::db().commit();
    } catch (const std::exception&) {
        // The screen is rebuilt from the database before the abort. The abort then stops the
        // caller, so FormClose, for one, does not go on to close the form after a lost commit.
        descartaEdicao();
        frame::aborta();
    }
}

void TF_Entidade2_Detalhe::ConfirmaTransacaoEntidade() {
    comitaTransacao();
    // The party stays open, so the next transaction starts at once and later writes are grouped
    // again.
    if (qryEntidade.active() && !frame::db().inTransaction())
        frame::db().startTransaction();
}

// The server ended the transaction with the failed commit: the edit goes on
// in a new one, on what the database holds.
void TF_Entidade2_Detalhe::descartaEdicao() {
    // A transaction still open after the failure is rolled back first, so that the new one can
    // start.
    if (frame::db().inTransaction())
        frame::db().rollback();
    if (qryEntidade.active())
        frame::db().startTransaction();
    plat::messageBox(QStringLiteral("Problemas ao confirmar as alterações no Banco.\rAs "
                                    "alterações foram descartadas."),
                     QStringLiteral(".:: Advertência ::."), plat::MsgType::Error, plat::Btn::Ok);
    recarregaEntidade();
}

void TF_Entidade2_Detalhe::recarregaEntidade() {
    if (!qryEntidade.active())
        return;
    // The ID is read before the cancel, because cancelling an inserted row takes its ID away with
    // it.
    const int id = qryEntidade.isEmpty()
                       ? 0
                       : int(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger());
    // The party must leave the edit state before PreparaDetalhe closes and reads it again.
    if (qryEntidade.editing())
        qryEntidade.cancel();
    PreparaDetalhe(id, false);
    if (qryEntidade.isEmpty()) {
        // A new party was part of what the commit lost.
        situacao = QStringLiteral("N");
        PreparaDetalhe(0, true);
    }
    reabreContatos();
    mostraInativa(!qryEntidade.isEmpty() &&
                  qryEntidade.fieldByName(QStringLiteral("ATIVA")).asInteger() == 0);
    // An open client editor shows role data that the lost commit may have held, so it reloads as
    // well.
    if (F_Entidade2_Cliente)
        F_Entidade2_Cliente->RecarregaTela();
}

void TF_Entidade2_Detalhe::reabreContatos() {
    // Needs qryEntidade open. Called after PreparaDetalhe, so for a new party the ID is the one
    // just taken from the sequence and both lists follow it.
    const plat::Value id = qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value();
    Q_Email.close();
    Q_Email.paramByName(QStringLiteral("id_entidade")).setValue(id);
    Q_Email.open();
    Q_Telefones.close();
    Q_Telefones.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(id);
    Q_Telefones.open();
}

// ---------------------------------------------------------------- buttons and closing

void TF_Entidade2_Detalhe::PostaEmailPendente() {
    if (Q_Email.active() && Q_Email.editing())
        Q_Email.post();
}

void TF_Entidade2_Detalhe::VerificaEmailFaturamento() {
    if (!qryEntidade.active() || qryEntidade.isEmpty())
        return;
    plat::Query q;
    // The count is above 0 only when all conditions meet: a start date is configured, the party
    // was registered on or after it, it has a client row, and it has no e-mail of type FA. A null
    // start date turns the check off, and parties registered earlier are exempt.
    q.sql().setText(QStringLiteral(
        "SELECT COUNT(*) FROM TALDA.CONFIG_TALDA C\n"
        " WHERE C.ENTIDADE_INICIO_VALIDA_EMAIL IS NOT NULL\n"
        "   AND CAST(:DATA_CADASTRO AS TIMESTAMP) >= C.ENTIDADE_INICIO_VALIDA_EMAIL\n"
        "   AND EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE L WHERE L.ID_ENTIDADE = :ID_ENTIDADE)\n"
        "   AND NOT EXISTS (SELECT 1 FROM TALDA_VEN.ENTIDADE_EMAIL M\n"
        "                    WHERE M.ID_ENTIDADE = :ID_ENTIDADE AND M.TIPO_MAIL = 'FA')"));
    q.paramByName(QStringLiteral("DATA_CADASTRO"))
        .setValue(qryEntidade.fieldByName(QStringLiteral("DATA_CADASTRO")).value());
    q.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    q.open();
    if (q.field(0).asInteger() > 0) {
        frame::erro(kEmailFaturamento);
        frame::aborta();
    }
}

void TF_Entidade2_Detalhe::B_GravaClick() {
    if (VerificaCPFCNPJDuplicado()) {
        bool grava = true;
        if (configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP")) == 1) {
            const int r = F_CEP->Consulta(textoEntidade(qryEntidade, "CEP"));
            // The service answers 0 for a code that was found, -1 for one that was not, and
            // anything else is reported as a communication failure. Legal form 2 is saved whatever
            // the answer; aplicaMascaras gives it no postal code mask either.
            grava = r == 0 || dbrgFormaJuridica->itemIndex() == 2;
            if (!grava) {
                frame::erro(r == -1 ? QStringLiteral("CEP não encontrado!")
                                    : QStringLiteral("Falha na Comunicação!"));
                focaCampo(edtCEP);
            }
        }
        // The form closes only after a save that succeeded; otherwise it stays open for
        // correction.
        if (grava && GravaEntidade())
            fecha(plat::mrOk);
    }
    // Unlike PostaEmailPendente, this posts the row only when address and type are both filled; a
    // half-filled one stays in edit.
    if (Q_Email.active() && Q_Email.editing() && !textoEntidade(Q_Email, "EMAIL").isEmpty() &&
        !textoEntidade(Q_Email, "TIPO_MAIL").isEmpty()) {
        Q_Email.post();
    }
}

void TF_Entidade2_Detalhe::B_NovoClick() {
    // The pending e-mail is posted first, so that the billing e-mail check that follows can count
    // it.
    PostaEmailPendente();
    VerificaEmailFaturamento();
    if (!algumPapelMarcado()) {
        frame::informa(kSemTipo);
        return;
    }
    bool gravou = true;
    if (qryEntidade.editing())
        gravou = GravaEntidade();
    comitaTransacao();
    if (!gravou)
        return;
    // Comes after the commit, so the previous party is closed off and the new one starts in a
    // transaction of its own.
    PreparaDetalhe(0, true);
    situacao = QStringLiteral("N");
    dbrgFormaJuridica->setEnabled(true);
    dbrgFormaJuridicaClick();
    // The form is already on screen and FormShow does not run again, so the fields it may have
    // locked for the previous party are opened here.
    edtCodigoEntidade->setEnabled(true);
    edtCodigoEntidade->setReadOnly(false);
    edtCodigoEntidade->setColor(kEntidadeJanela);
    reabreContatos();
    PageControl1->setActivePage(tsDados);
    edtCPF_CNPJ->setEnabled(true);
    edtCPF_CNPJ->setReadOnly(false);
    edtCPF_CNPJ->setColor(kEntidadeJanela);
    focaCampo(edtCPF_CNPJ);
}

void TF_Entidade2_Detalhe::FormCloseQuery(bool& canClose) {
    PostaEmailPendente();
    VerificaEmailFaturamento();
    // With no row being edited there is nothing to ask, and canClose keeps the value it came with.
    if (!qryEntidade.active() || !qryEntidade.editing())
        return;
    switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                             plat::MsgType::Confirmation, plat::Btn::YesNoCancel)) {
        case plat::mrYes:
            // A refused save keeps the form open with the edit still there.
            canClose = GravaEntidade();
            break;
        case plat::mrNo:
            // Only the unsaved row is dropped; what was written stays in the edit.
            qryEntidade.cancel();
            break;
        default:
            canClose = false;
            break;
    }
}

void TF_Entidade2_Detalhe::FormClose(plat::CloseAction& action) {
    // A phone is demanded only with telemarketing on as well, the setting under which FormShow
    // shows the phones tab.
    if (configInt(QStringLiteral("OBRIGATORIEDADE_TELEFONE")) == 1 &&
        configInt(QStringLiteral("UTILIZA_TELEMARKETING")) == 1 && qryEntidade.active()) {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT COUNT(*) FROM TALDA_VEN.TELEFONE_ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE"));
        q.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        q.open();
        if (q.field(0).asInteger() == 0) {
            frame::erro(
                QStringLiteral("É necessário inserir ao menos um telefone na aba \"Telefones\", "
                               "por favor verifique! "));
            action = plat::CloseAction::None;
            return;
        }
    }
    // A new party that has been saved must hold at least one role before the form may close.
    if (situacao == QLatin1String("N") && qryEntidade.active() && !qryEntidade.editing()) {
        if (!algumPapelMarcado()) {
            frame::informa(kSemTipo);
            action = plat::CloseAction::None;
            return;
        }
        // Read now because the party's query is closed further down.
        codigoFuncionarioVeiculo =
            qryEntidade.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).asFloat();
    }
    // A pending e-mail row belongs to the edit: posted before the commit.
    try {
        PostaEmailPendente();
        comitaTransacao();
    } catch (...) {
        // A failed post or commit keeps the form open; the exception goes on after that is set.
        action = plat::CloseAction::None;
        throw;
    }
    // Only after the commit are a new party's queries closed, the roles before the party they
    // depend on. An existing party's queries are left open.
    if (situacao == QLatin1String("N") && qryEntidade.active() && !qryEntidade.editing()) {
        AbreTiposEntidade(false);
        qryEntidade.close();
    }
}

}  // namespace registry

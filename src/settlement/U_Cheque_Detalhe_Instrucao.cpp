/*
 * Puts one coded instruction on a cheque and refuses codes ruled out by the catalogue, the letter
 * or the user's permission. Leaving the code box runs DBEdit1Exit; a code picked in the search is
 * written to the row and goes through the same method, which fills in the description and shapes
 * the complement box. Q_InstrucaoBeforePost reads the catalogue again when the row is to be saved.
 * The edits and both checks share one row, held by the detail's Q_Instrucao.
 */
#include "settlement/U_Cheque_Detalhe_Instrucao.h"

#include <QGridLayout>

#include "core/Error.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "ui/Dialogs.h"

namespace settlement {

TF_Cheque_Detalhe_Instrucao* F_Cheque_Detalhe_Instrucao = nullptr;

namespace {

const QColor kCorJanelaInstrucao(Qt::white);
const QColor kCorMenuInstrucao(0xE8, 0xE8, 0xE8);
// Each character is one accepted letter. The search in b_instrucaoClick spells out the same
// letters in its SQL, so a change here must be made there too, or the list and the checks
// disagree.
const QString kLetras = QStringLiteral("DFHNOPRV");

}  // namespace

// detalhe is dereferenced at once for its data source and then kept as a plain pointer, so it must
// not be null and must outlive this form's use of it.
TF_Cheque_Detalhe_Instrucao::TF_Cheque_Detalhe_Instrucao(TF_Cheque_Detalhe* detalhe)
    : forms::TF_DetailGrid2(detalhe), F_Cheque_Detalhe(detalhe) {
    setObjectName(QStringLiteral("F_Cheque_Detalhe_Instrucao"));
    setCaption(QStringLiteral("Detalhes Instrução"));
    OnCommit = [](bool) {};
    plat::DataSource* ds = &detalhe->DS_Instrucao;
    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    DateEdit1 = new plat::DateEdit(QStringLiteral("DateEdit1"), painel);
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), painel);
    DBEdit1->setDataField(ds, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    b_instrucao =
        new plat::SpeedButton(QStringLiteral("b_instrucao"), QStringLiteral("..."), painel);
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), painel);
    DBText1->setDataField(ds, QStringLiteral("DESCRICAO_INSTRUCAO_COBRANCA"));
    DBEdit2 = new plat::DBEdit(QStringLiteral("DBEdit2"), painel);
    DBEdit2->setDataField(ds, QStringLiteral("COMPLEMENTO"));
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), painel);
    DBMemo1->setDataField(ds, QStringLiteral("OBSERVACAO"));
    g->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Data"), painel), 0, 0);
    g->addWidget(DateEdit1, 0, 1);
    g->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Instrução"), painel), 1,
                 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(b_instrucao, 1, 2);
    g->addWidget(DBText1, 1, 3);
    g->addWidget(new plat::Label(QStringLiteral("Label3"), QStringLiteral("Complemento"), painel),
                 2, 0);
    g->addWidget(DBEdit2, 2, 1, 1, 3);
    g->addWidget(new plat::Label(QStringLiteral("Label4"), QStringLiteral("Observação"), painel), 3,
                 0);
    g->addWidget(DBMemo1, 3, 1, 1, 3);
    g->setColumnStretch(3, 1);
    bodyLayout()->addWidget(painel, 1);
    DBEdit1->onExit = [this](QWidget&) { DBEdit1Exit(); };
    b_instrucao->onClick = [this](QWidget&) { b_instrucaoClick(); };
    // Plain F3 in the code box presses the search button. The key is zeroed even when the button
    // is disabled; F3 with Shift or Ctrl is left alone.
    DBEdit1->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_F3 && shift == Qt::NoModifier) {
            key = 0;
            if (b_instrucao->isEnabled())
                b_instrucao->click();
        }
    };
    resize(560, 300);
}

// The length test matters because contains() looks for a substring: "DF" occurs in the list and
// would pass without it, as would an empty string. The match is case-sensitive, so "d" is refused.
bool TF_Cheque_Detalhe_Instrucao::LetraPermitida(const QString& letra) {
    return letra.size() == 1 && kLetras.contains(letra);
}

void TF_Cheque_Detalhe_Instrucao::FormShow() {
    FirstTabField = DateEdit1;
    TF_DetailGrid2::FormShow();
    // The date is for display: DateEdit1 has no data field, so nothing typed or set in it reaches
    // the instruction row. It comes from the server, not from the workstation's clock.
    DateEdit1->setDate(frame::ServerNow().date());
    DateEdit1->setEnabled(false);
}

void TF_Cheque_Detalhe_Instrucao::B_NovoClick() {
    TF_DetailGrid2::B_NovoClick();
    if (DBEdit1->isEnabled() && DBEdit1->isVisible())
        DBEdit1->setFocus();
}

// On false the output arguments keep what the caller put in them, which is why both callers start
// with empty strings and zeros. DBEdit1Exit counts on this to blank the description of an unknown
// code.
bool TF_Cheque_Detalhe_Instrucao::leInstrucao(const plat::Value& codigo, QString& letra,
                                              QString& descricao, QString& tipoComplemento,
                                              int& temComplemento, int& permissao) {
    plat::Query q;
    // In the catalogue COMPLEMENTO is a flag, while in Q_Instrucao the field of that name holds
    // the typed text; the alias keeps the two apart.
    q.sql().setText(QStringLiteral(
        "SELECT CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO,\n"
        "       COMPLEMENTO TEM_COMPLEMENTO,\n"
        "       PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) "
        "PERMISSAO_USUARIO\n"
        "  FROM TALDA_FIN.INSTRUCAO_COBRANCA\n"
        " WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO"));
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    if (q.isEmpty())
        return false;
    letra = q.fieldByName(QStringLiteral("CAMPO_MODIFICACAO")).asString();
    descricao = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
    tipoComplemento = q.fieldByName(QStringLiteral("TIPO_COMPLEMENTO")).asString();
    temComplemento = int(q.fieldByName(QStringLiteral("TEM_COMPLEMENTO")).asInteger());
    permissao = int(q.fieldByName(QStringLiteral("PERMISSAO_USUARIO")).asInteger());
    return true;
}

QString TF_Cheque_Detalhe_Instrucao::mensagemPermissao(const QString& descricao) const {
    return QStringLiteral("Operação não permitida! Usuário: \"") + frame::CurrentDbUser() +
           QStringLiteral("\", não tem permissão na instrução de cobrança: \"") + descricao +
           QStringLiteral("\".  Por favor, verifique!");
}

// A known code with a wrong letter or no permission is refused here by a message, the focus back
// on the code and an exception that stops the action under way. An empty or unknown code passes
// with a blank description and is refused when the row is saved.
void TF_Cheque_Detalhe_Instrucao::DBEdit1Exit() {
    plat::DataSet& q = F_Cheque_Detalhe->Q_Instrucao;
    if (!q.active())
        return;
    QString letra, descricao, tipo;
    int tem = 0, permissao = 0;
    const plat::Value codigo = q.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value();
    // A null code short-circuits the test, so no query is run for an empty box.
    const bool existe =
        !codigo.isNull() && leInstrucao(codigo, letra, descricao, tipo, tem, permissao);
    if (existe) {
        // The previous instruction may have left its date mask on the box; it goes before the new
        // complement rules are applied.
        DBEdit2->setInputMask(QString());
        if (!LetraPermitida(letra)) {
            plat::messageDlg(QStringLiteral("Instrução inválida para cheques !"),
                             plat::MsgType::Error, plat::Btn::Ok);
            DBEdit1->setFocus();
            throw plat::SilentAbort();
        }
        if (permissao == 0) {
            plat::messageDlg(mensagemPermissao(descricao), plat::MsgType::Error, plat::Btn::Ok);
            DBEdit1->setFocus();
            throw plat::SilentAbort();
        }
        plat::Field& complemento = q.fieldByName(QStringLiteral("COMPLEMENTO"));
        // With the flag at 1, type D asks for a date, type V stores "." and makes the box
        // read-only, and other types leave free text. With any other flag value "." is stored and
        // the box is disabled and grey. Enabling, colour and read-only are reset first, since an
        // earlier code may have changed them.
        if (tem == 1) {
            DBEdit2->setEnabled(true);
            DBEdit2->setColor(kCorJanelaInstrucao);
            DBEdit2->setReadOnly(false);
            if (tipo == QLatin1String("D")) {
                // Day, month and year typed as digits only.
                DBEdit2->setInputMask(QStringLiteral("00/00/9999;_"));
            } else if (tipo == QLatin1String("V")) {
                complemento.setAsString(QStringLiteral("."));
                DBEdit2->setReadOnly(true);
            }
        } else {
            complemento.setAsString(QStringLiteral("."));
            DBEdit2->setEnabled(false);
            DBEdit2->setColor(kCorMenuInstrucao);
        }
    }
    // Leaving the box while merely browsing must not touch the description, so it is written only
    // to a row in edit or insert state.
    if (q.editing())
        q.fieldByName(QStringLiteral("DESCRICAO_INSTRUCAO_COBRANCA")).setAsString(descricao);
}

// Repeats the catalogue, letter and permission tests because DBEdit1Exit lets empty and unknown
// codes through. Each refusal throws, so the caller does not go on to store the row.
void TF_Cheque_Detalhe_Instrucao::Q_InstrucaoBeforePost() {
    plat::DataSet& q = F_Cheque_Detalhe->Q_Instrucao;
    QString letra, descricao, tipo;
    int tem = 0, permissao = 0;
    const plat::Value codigo = q.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value();
    if (codigo.isNull() || !leInstrucao(codigo, letra, descricao, tipo, tem, permissao)) {
        // A code the catalogue does not hold cannot be stored.
        plat::messageDlg(QStringLiteral("Instrução inválida para cheques !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        // A save can be asked for while the code box is not showing, so the focus is moved only
        // when it is visible.
        if (DBEdit1->isVisible())
            DBEdit1->setFocus();
        throw plat::SilentAbort();
    }
    DBEdit2->setInputMask(QString());
    if (!LetraPermitida(letra)) {
        plat::messageDlg(QStringLiteral("Instrução inválida para cheques !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        if (DBEdit1->isVisible())
            DBEdit1->setFocus();
        throw plat::SilentAbort();
    }
    if (permissao == 0) {
        plat::messageDlg(mensagemPermissao(descricao), plat::MsgType::Error, plat::Btn::Ok);
        if (DBEdit1->isVisible())
            DBEdit1->setFocus();
        throw plat::SilentAbort();
    }
}

void TF_Cheque_Detalhe_Instrucao::b_instrucaoClick() {
    DBEdit1->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    // The letter and permission conditions mirror the checks in DBEdit1Exit, so the list does not
    // offer codes that would be refused right after being picked.
    p.Query->sql().setText(QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\"\n"
        "  FROM TALDA_FIN.INSTRUCAO_COBRANCA\n"
        " WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
        "   AND CAMPO_MODIFICACAO IN ('D', 'F', 'H', 'N', 'O', 'P', 'R', 'V')\n"
        "   AND PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) = 1\n"
        " ORDER BY DESCRICAO"));
    // Counts from 1 in the select list: column 2 is the code, which is the value written to the
    // row below. Reordering the columns means changing this number.
    p.ResultField = 2;
    p.WordSearch = true;
    const plat::Value escolhido = p.Open();
    plat::DataSet& q = F_Cheque_Detalhe->Q_Instrucao;
    // Null means that nothing was chosen. A choice is also dropped when the row is not being
    // edited.
    if (escolhido.isNull() || !q.editing())
        return;
    q.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).setValue(escolhido);
    // Setting the field from code does not go through leaving the box, so the checks, description
    // and complement setup are run by hand; a refusal here throws out of this method.
    DBEdit1Exit();
}

}  // namespace settlement

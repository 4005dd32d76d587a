/*
 * Runs the editor for one collection instruction of a title, with its fields bound to the
 * instruction data source of the detail form that owns it. Leaving the code field, or choosing a
 * code in the search, leads to one check that looks the code up, tests the user's permission and
 * decides how the complement may be filled. What is open to editing when the form is shown depends
 * on two dataset states, that of the instruction row and that of the title. A failed check throws
 * a silent abort, so the caller's remaining steps do not run.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "ui/Dialogs.h"

namespace receivables {

TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;

namespace {

// Permission comes back as a column rather than as a filter, so DBEdit1Exit can tell an unusable
// code (no row) from one the user may not give (a row with 0).
const char* const kSqlInstrucaoCodigo =
    "SELECT IC.DESCRICAO, IC.COMPLEMENTO, IC.TIPO_COMPLEMENTO, "
    "PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(IC.CODIGO_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO "
    "FROM TALDA_FIN.INSTRUCAO_COBRANCA IC "
    "WHERE IC.CODIGO_INSTRUCAO_COBRANCA = :CODIGO AND IC.VISIVEL_TITULO_RECEBER = 1";

// The order of the columns matters: b_instrucaoClick asks for result field 2, which is the code.
// Here permission is a filter, so forbidden instructions are not offered.
const char* const kSqlPesquisaInstrucao =
    "SELECT DESCRICAO \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\" "
    "FROM TALDA_FIN.INSTRUCAO_COBRANCA "
    "WHERE UPPER(DESCRICAO) LIKE :WORDSEARCH AND VISIVEL_TITULO_RECEBER = 1 "
    "AND PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) = 1 "
    "ORDER BY DESCRICAO";

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    setCaption(QStringLiteral("Detalhes Instrução"));
    // An owner of another type, or none, gives a null source here and the controls are left
    // unbound. The data source must already exist in the detail when this constructor runs.
    auto* detalhe = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(owner);
    plat::DataSource* ds = detalhe ? detalhe->DSQ_Instrucao_Titulo.get() : nullptr;

    auto* grade = new QGridLayout();
    grade->addWidget(new QLabel(QStringLiteral("Data"), body()), 0, 0);
    DBDateEdit1 = new plat::DBDateEdit(QStringLiteral("DBDateEdit1"), body());
    grade->addWidget(DBDateEdit1, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Instrução"), body()), 1, 0);
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), body());
    grade->addWidget(DBEdit1, 1, 1);
    b_instrucao =
        new plat::SpeedButton(QStringLiteral("b_instrucao"), QStringLiteral("..."), body());
    b_instrucao->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(b_instrucao, 1, 2);
    DBText3 = new plat::DBText(QStringLiteral("DBText3"), body());
    grade->addWidget(DBText3, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Complemento"), body()), 2, 0);
    DBEdit2 = new plat::DBEdit(QStringLiteral("DBEdit2"), body());
    grade->addWidget(DBEdit2, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Observação"), body()), 3, 0);
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), body());
    grade->addWidget(DBMemo1, 4, 0, 1, 4);
    grade->setColumnStretch(3, 1);
    bodyLayout()->addLayout(grade, 1);
    if (ds) {
        DBDateEdit1->setDataField(ds, QStringLiteral("DATA"));
        DBEdit1->setDataField(ds, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
        DBEdit2->setDataField(ds, QStringLiteral("COMPLEMENTO"));
        DBText3->setDataField(ds, QStringLiteral("DESCRICAO"));
        DBMemo1->setDataField(ds, QStringLiteral("OBSERVACAO"));
    }
    DBEdit2->setMaxLength(100);
    // The observation column holds 1024 characters.
    QObject::connect(DBMemo1, &QPlainTextEdit::textChanged, DBMemo1, [m = DBMemo1] {
        // Setting the text fires textChanged again from inside this handler. A paste of 1030
        // characters is cut to 1024, and the nested call finds 1024, which is not above the limit,
        // so it ends there.
        if (m->toPlainText().size() > 1024) {
            QTextCursor c = m->textCursor();
            m->setPlainText(m->toPlainText().left(1024));
            c.movePosition(QTextCursor::End);
            m->setTextCursor(c);
        }
    });

    DBEdit1->onExit = [this](QWidget&) { DBEdit1Exit(); };
    DBEdit1->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_instrucao->isEnabled())
            b_instrucaoClick();
    };
    b_instrucao->onClick = [this](QWidget&) { b_instrucaoClick(); };
    resize(560, 320);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormDestroy() {
    forms::TF_DetailGrid2::FormDestroy();
    if (F_Titulo_Receber_Novo_Detalhe_Instrucao == this)
        F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
}

// The title's own dataset, not the instruction list in this form's MainTable. Null when the parent
// is not the title detail, so callers test it.
plat::DataSet* TF_Titulo_Receber_Novo_Detalhe_Instrucao::titulo() const {
    auto* detalhe = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(parent());
    return detalhe ? detalhe->MainTable : nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() {
    MainTable->append();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick() {
    if (DBEdit1->isEnabled())
        DBEdit1->setFocus();
    forms::TF_DetailGrid2::B_NovoClick();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow() {
    FirstTabField = DBDateEdit1;
    forms::TF_DetailGrid2::FormShow();
    // Only a row being inserted opens the date, code and complement; on an existing row the
    // observation is the one editor this loop leaves alone.
    const bool novo = MainTable && MainTable->state() == plat::DataSet::State::Insert;
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBDateEdit1, DBEdit1, DBEdit2, DBText3, b_instrucao})
        w->setEnabled(novo);
    plat::DataSet* t = titulo();
    // On a new title the date is fixed to the server's day at midnight and locked; on a title in
    // edit it is locked but not filled in. These locks must follow the loop above, which would
    // enable the field again.
    if (t && t->state() == plat::DataSet::State::Insert) {
        if (MainTable && MainTable->editing()) {
            MainTable->fieldByName(QStringLiteral("DATA"))
                .setAsDateTime(QDateTime(frame::ServerNow().date(), QTime(0, 0)));
        }
        DBDateEdit1->setEnabled(false);
    } else if (t && t->state() == plat::DataSet::State::Edit) {
        DBDateEdit1->setEnabled(false);
    }
    if (DBEdit1->isEnabled())
        DBEdit1->setFocus();
}

// Any non-empty mask installs the same date pattern; the string itself is just kept for
// complementoMascara(). The pattern tests shape, not the calendar: 5/3 passes because the later
// parts are optional, while letters are refused.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::defineMascara(const QString& mascara) {
    mascara_ = mascara;
    if (mascara.isEmpty()) {
        DBEdit2->setValidator(nullptr);
        return;
    }
    // "99/99/0000": day and month of one or two digits, a four-digit year.
    DBEdit2->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,2}(/\\d{0,2}(/\\d{0,4})?)?")), DBEdit2));
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit() {
    if (!MainTable || !MainTable->active() || !MainTable->editing())
        return;
    plat::Field& codigo = MainTable->fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    plat::Field& complemento = MainTable->fieldByName(QStringLiteral("COMPLEMENTO"));
    if (codigo.isNull() || codigo.asString().trimmed().isEmpty()) {
        complemento.clear();
        return;
    }
    plat::Query q;
    q.sql().setText(QString::fromLatin1(kSqlInstrucaoCodigo));
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo.value());
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(QStringLiteral("A instrução de cobrança informada não é válida."),
                         plat::MsgType::Error, plat::Btn::Ok);
        DBEdit1->setFocus();
        throw plat::SilentAbort();
    }
    const QString descricao = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
    if (q.fieldByName(QStringLiteral("PERMISSAO_USUARIO")).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Operação não permitida! Usuário: \"") +
                             frame::CurrentDbUser() +
                             QStringLiteral("\", não tem permissão na instrução de cobrança: \"") +
                             descricao + QStringLiteral("\".  Por favor, verifique"),
                         plat::MsgType::Information, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    // Undo what the previous code set before applying the rules of this one; otherwise the date
    // pattern of a type D instruction would still restrict the next code's free text.
    defineMascara(QString());
    DBEdit2->setReadOnly(false);
    // With COMPLEMENTO at 1 the type decides: D takes a date, V gets a fixed dot that cannot be
    // edited, and other types take free text. With another value the dot is stored and the field
    // is disabled.
    if (q.fieldByName(QStringLiteral("COMPLEMENTO")).asInteger() == 1) {
        DBEdit2->setEnabled(true);
        DBEdit2->setColor(Qt::white);
        const QString tipo = q.fieldByName(QStringLiteral("TIPO_COMPLEMENTO")).asString();
        if (tipo == QLatin1String("D")) {
            defineMascara(QStringLiteral("99/99/0000"));
        } else if (tipo == QLatin1String("V")) {
            complemento.setAsString(QStringLiteral("."));
            DBEdit2->setReadOnly(true);
        }
    } else {
        complemento.setAsString(QStringLiteral("."));
        DBEdit2->setEnabled(false);
        DBEdit2->setColor(palette().color(QPalette::Window));
    }
    MainTable->fieldByName(QStringLiteral("DESCRICAO")).setAsString(descricao);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick() {
    if (!b_instrucao->isEnabled() || !MainTable || !MainTable->active())
        return;
    forms::TF_PesquisaGlobal* p = forms::F_PesquisaGlobal;
    p->Query->sql().setText(QString::fromLatin1(kSqlPesquisaInstrucao));
    p->ResultField = 2;
    p->WordSearch = true;
    const plat::Value v = p->Open();
    if (v.isNull())
        return;
    if (!MainTable->editing())
        MainTable->edit();
    MainTable->fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).setValue(v);
    DBEdit1->setFocus();
    // Called directly because setting the field from code and focusing the edit do not amount to
    // leaving it. The check is still needed for a code the search has already filtered, as it
    // fills in the description and sets up the complement.
    DBEdit1Exit();
}

}  // namespace receivables

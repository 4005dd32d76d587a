/*
 * Builds the dialog that edits the current row of the bank editor's statement-text query, bound
 * straight to that editor's data source, so it holds no copy of the row. A history code reaches
 * the row by typing or by the F3 or "..." search. Both ways end in the edit's onExit handler,
 * which looks the code up, checks that its kind fits the credit or debit side and fills the
 * description shown beside it. Credit and debit share one search and one check, told apart by the
 * kind 'C' or 'D' and the field names passed in.
 */
#include "boleto/U_Banco_Detalhe_Extrato_Bancario.h"

#include <QGridLayout>

#include "boleto/U_Banco_Detalhe.h"
#include "core/Error.h"
#include "db/Field.h"
#include "db/Query.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "ui/Dialogs.h"

namespace boleto {

// The controls are bound to DS_HistConcBanco, which is a member of the editor, so the editor has
// to outlive this dialog.
TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(TF_Banco_Detalhe* editor)
    : TF_DetailGrid2(editor) {
    setObjectName(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"));
    setCaption(QStringLiteral("Banco Extrato Bancário"));
    plat::DataSource* ds = &editor->DS_HistConcBanco;
    auto* fields = new QWidget(body());
    auto* grid = new QGridLayout(fields);
    auto edit = [&](const QString& name, const QString& field) {
        auto* e = new plat::DBEdit(name, fields);
        e->setDataField(ds, field);
        return e;
    };
    // Builds a read-only description text. It shows a field of the same row, so what
    // verificaHistorico writes there appears without touching the label.
    auto descricao = [&](const QString& name, const QString& field) {
        auto* t = new plat::DBText(name, fields);
        t->setDataField(ds, field);
        QFont negrito = t->font();
        negrito.setBold(true);
        t->setFont(negrito);
        t->setStyleSheet(QStringLiteral("color: navy"));
        return t;
    };
    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("HISTORICO_CORRESPONDENTE"));
    DBEdit1->setCharCase(plat::CharCase::Upper);
    DBEdit1->setMaxLength(100);
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("CODIGO_HISTORICO_BANCARIO"));
    b_banco = new plat::SpeedButton(QStringLiteral("b_banco"), QStringLiteral("..."), fields);
    DBText1 = descricao(QStringLiteral("DBText1"), QStringLiteral("DESC_HIST_CRE"));
    DBEdit3 = edit(QStringLiteral("DBEdit3"), QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"));
    b_bancoDeb = new plat::SpeedButton(QStringLiteral("b_bancoDeb"), QStringLiteral("..."), fields);
    DBText2 = descricao(QStringLiteral("DBText2"), QStringLiteral("DESC_HIST_DEB"));
    chkAtualizaExtrato = new plat::DBCheckBox(QStringLiteral("chkAtualizaExtrato"),
                                              QStringLiteral("Atualiza Extrato"), fields);
    chkAtualizaExtrato->valueChecked = QStringLiteral("1");
    chkAtualizaExtrato->valueUnchecked = QStringLiteral("0");
    chkAtualizaExtrato->setDataField(ds, QStringLiteral("ATUALIZA_EXTRATO"));
    rgFormaBusca = new plat::DBRadioGroup(QStringLiteral("rgFormaBusca"),
                                          QStringLiteral("Forma Busca"), fields);
    rgFormaBusca->setItems({QStringLiteral("Texto Exato"), QStringLiteral("Texto Iniciado Por")},
                           2);
    // The values pair with the items by position: "Texto Exato" stores "0" and "Texto Iniciado
    // Por" stores "1". Reordering one list without the other would change the meaning of stored
    // rows.
    rgFormaBusca->values = {QStringLiteral("0"), QStringLiteral("1")};
    rgFormaBusca->setDataField(ds, QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"));

    grid->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Descrição"), fields),
                    0, 0);
    grid->addWidget(DBEdit1, 0, 1, 1, 3);
    grid->addWidget(new plat::Label(QStringLiteral("Label2"),
                                    QStringLiteral("Histórico Bancário Crédito"), fields),
                    1, 0);
    grid->addWidget(DBEdit2, 1, 1);
    grid->addWidget(b_banco, 1, 2);
    grid->addWidget(DBText1, 1, 3);
    grid->addWidget(new plat::Label(QStringLiteral("Label3"),
                                    QStringLiteral("Histórico Bancário Débito"), fields),
                    2, 0);
    grid->addWidget(DBEdit3, 2, 1);
    grid->addWidget(b_bancoDeb, 2, 2);
    grid->addWidget(DBText2, 2, 3);
    grid->addWidget(chkAtualizaExtrato, 3, 1, 1, 3);
    grid->addWidget(rgFormaBusca, 4, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    bodyLayout()->addWidget(fields);
    bodyLayout()->addStretch();
    FirstTabField = DBEdit1;
    resize(560, 280);

    b_banco->onClick = [this](QWidget&) { b_bancoClick(); };
    b_bancoDeb->onClick = [this](QWidget&) { b_bancoDebClick(); };
    DBEdit2->onExit = [this](QWidget&) { DBEdit2Exit(); };
    DBEdit3->onExit = [this](QWidget&) { DBEdit3Exit(); };
    // Makes a key handler that runs the given search on a plain F3. The search is captured by
    // value because the handler outlives this call. Setting key to 0 marks the key as used, and F3
    // with Shift, Ctrl or Alt is left alone.
    auto f3 = [](std::function<void()> pesquisa) {
        return [pesquisa](QWidget&, int& key, Qt::KeyboardModifiers shift) {
            if (key == Qt::Key_F3 && shift == Qt::NoModifier) {
                key = 0;
                pesquisa();
            }
        };
    };
    DBEdit2->onKeyDown = f3([this] { b_bancoClick(); });
    DBEdit3->onKeyDown = f3([this] { b_bancoDebClick(); });
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow() {
    TF_DetailGrid2::FormShow();
    DBEdit1->setFocus();
}

void TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick() {
    TF_DetailGrid2::B_NovoClick();
    DBEdit1->setFocus();
}

// Lets the user pick a history of one kind and puts its code in the edit's field. The search form
// is a shared global, so the query text, result column and search mode are set afresh on each
// call.
void TF_Banco_Detalhe_Extrato_Bancario::pesquisaHistorico(plat::DBEdit* edit, const QString& tipo) {
    edit->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(
        QStringLiteral("SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\"\n"
                       "  FROM TALDA_FIN.HISTORICO_BANCARIO H\n"
                       "  JOIN TALDA_FIN.ESPECIE_MOVIMENTO E\n"
                       "    ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO\n"
                       " WHERE E.TIPO = :TIPO_ESPECIE\n"
                       "   AND UPPER(H.DESCRICAO) LIKE :WordSearch\n"
                       " ORDER BY H.DESCRICAO"));
    // The inner join and this filter limit the list to the wanted kind: with 'C' a debit history
    // is not offered, nor is one whose movement kind has no row.
    p.Query->paramByName(QStringLiteral("TIPO_ESPECIE")).setAsString(tipo);
    // Columns count from 1, so 2 returns "Código", the value to store, while the user reads and
    // searches "Descrição".
    p.ResultField = 2;
    p.WordSearch = true;
    const plat::Value escolhido = p.Open();
    // A null result means nothing was chosen. Leaving before edit() keeps the row out of editing
    // mode when the search is abandoned.
    if (escolhido.isNull() || !MainTable)
        return;
    if (!MainTable->editing())
        MainTable->edit();
    edit->link().field()->setValue(escolhido);
    // Setting the field from code does not leave the edit, so its exit handler is called by hand.
    // Without this the description would still belong to the previous code.
    if (edit->onExit)
        edit->onExit(*edit);
}

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick() {
    pesquisaHistorico(DBEdit2, QStringLiteral("C"));
}

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick() {
    pesquisaHistorico(DBEdit3, QStringLiteral("D"));
}

// Checks the code held in campo and copies the history's description to campoDescricao. tipo is
// the kind to match and palavra is its name in the message. A bad code ends in an exception, so
// callers must not count on reaching the line after the call.
void TF_Banco_Detalhe_Extrato_Bancario::verificaHistorico(plat::DBEdit* edit, const QString& campo,
                                                          const QString& campoDescricao,
                                                          const QString& tipo,
                                                          const QString& palavra) {
    // Outside editing there is nothing new to check, and writing the description would fail or
    // alter a row the user is only browsing.
    if (!MainTable || !MainTable->editing())
        return;
    plat::Field& descricao = MainTable->fieldByName(campoDescricao);
    const plat::Value codigo = MainTable->fieldByName(campo).value();
    // An empty code is accepted: the side simply has no history, and its old description must go
    // with it.
    if (codigo.isNull()) {
        descricao.clear();
        return;
    }
    // The left join keeps a history whose movement kind is missing, so that it is reported as
    // being of the wrong kind and not as nonexistent.
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT H.DESCRICAO, E.TIPO\n"
                       "  FROM TALDA_FIN.HISTORICO_BANCARIO H\n"
                       "  LEFT JOIN TALDA_FIN.ESPECIE_MOVIMENTO E\n"
                       "    ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO\n"
                       " WHERE H.CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO"));
    q.paramByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).setValue(codigo);
    q.open();
    QString mensagem;
    // Existence is tested before the kind, since an empty result has no TIPO to read. For example,
    // a code whose TIPO is 'D' typed in the credit edit gives "Histórico Bancário não é do tipo
    // 'Crédito'."
    if (q.isEmpty())
        mensagem = QStringLiteral("Histórico Bancário Inexistente.");
    else if (q.fieldByName(QStringLiteral("TIPO")).asString() != tipo)
        mensagem =
            QStringLiteral("Histórico Bancário não é do tipo '") + palavra + QStringLiteral("'.");
    if (!mensagem.isEmpty()) {
        plat::messageDlg(mensagem, plat::MsgType::Information, plat::Btn::Ok);
        // The focus returns to the faulty edit and the exception stops the running action. The
        // user has already seen the message, hence the silent kind. The description keeps its
        // former value, as the assignment below is not reached.
        edit->setFocus();
        throw plat::SilentAbort();
    }
    descricao.setValue(q.fieldByName(QStringLiteral("DESCRICAO")).value());
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit() {
    verificaHistorico(DBEdit2, QStringLiteral("CODIGO_HISTORICO_BANCARIO"),
                      QStringLiteral("DESC_HIST_CRE"), QStringLiteral("C"),
                      QStringLiteral("Crédito"));
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit() {
    verificaHistorico(DBEdit3, QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"),
                      QStringLiteral("DESC_HIST_DEB"), QStringLiteral("D"),
                      QStringLiteral("Débito"));
}

}  // namespace boleto

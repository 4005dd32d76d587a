/*
 * Edits one field row of a bar-code type, bound to the data source of the type's own form. The
 * column name can be typed or picked from a list, and both the list and the check read the
 * database catalogue, so they follow the real columns of the table. Leaving the name edit checks
 * the name and, on a new row, proposes it as the description.
 */
#include "boleto/U_Config_Boleto.h"

#include <QGridLayout>

#include "boleto/U_TipoCodBar.h"
#include "db/Field.h"
#include "db/Query.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "ui/Dialogs.h"

namespace boleto {

// Counts the catalogue columns with this name, ignoring case and outer blanks: if the table has a
// column abc, " Abc " is trimmed, both sides become ABC, the count is 1 and the result is true. A
// blank name is refused without a query.
bool NomeCampoValido(const QString& nome) {
    if (nome.trimmed().isEmpty())
        return false;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT COUNT(*) QUANTIDADE FROM INFORMATION_SCHEMA.COLUMNS\n"
        " WHERE TABLE_SCHEMA = 'talda_fin' AND TABLE_NAME = 'titulo_pagar_modalidade'\n"
        "   AND UPPER(COLUMN_NAME) = UPPER(CAST(:NOME_CAMPO AS VARCHAR))"));
    q.paramByName(QStringLiteral("NOME_CAMPO")).setAsString(nome.trimmed());
    q.open();
    return q.fieldByName(QStringLiteral("QUANTIDADE")).asInteger() > 0;
}

TF_Config_Boleto::TF_Config_Boleto(TF_TipoCodBar* tipo) : TF_DetailGrid2(tipo) {
    setObjectName(QStringLiteral("F_Config_Boleto"));
    setCaption(QStringLiteral("Detalhes Pagamento Eletrônico"));
    plat::DataSource* ds = &tipo->DS_Config_Boleto;
    auto* fields = new QWidget(body());
    auto* grid = new QGridLayout(fields);
    auto edit = [&](const QString& name, const QString& field) {
        auto* e = new plat::DBEdit(name, fields);
        e->setDataField(ds, field);
        return e;
    };
    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("ORDEM"));
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("NOME_CAMPO"));
    DBEdit2->setCharCase(plat::CharCase::Upper);
    DBEdit2->setMaxLength(30);
    DBEdit3 = edit(QStringLiteral("DBEdit3"), QStringLiteral("DESCRICAO"));
    DBEdit3->setMaxLength(60);
    DBEdit4 = edit(QStringLiteral("DBEdit4"), QStringLiteral("POSICAO"));
    DBEdit5 = edit(QStringLiteral("DBEdit5"), QStringLiteral("TAMANHO"));
    B_Campo = new plat::SpeedButton(QStringLiteral("B_Campo"), QStringLiteral("..."), fields);
    B_Campo->setHint(QStringLiteral("Pesquisa Proprietário"));
    rgTipo = new plat::DBRadioGroup(QStringLiteral("rgTipo"), QStringLiteral(" Tipo "), fields);
    rgTipo->setItems({QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")}, 2);
    rgTipo->values = {QStringLiteral("0"), QStringLiteral("1")};
    rgTipo->setDataField(ds, QStringLiteral("TIPO"));
    // The order here is the order on screen, and the row index also numbers the labels Label1 to
    // Label5.
    const std::vector<std::pair<QString, QWidget*>> linhas = {
        {QStringLiteral("Ordem"), DBEdit1},     {QStringLiteral("Campo"), DBEdit2},
        {QStringLiteral("Descrição"), DBEdit3}, {QStringLiteral("Posição"), DBEdit4},
        {QStringLiteral("Tamanho"), DBEdit5},
    };
    int row = 0;
    for (const auto& [caption, control] : linhas) {
        grid->addWidget(new plat::Label(QStringLiteral("Label%1").arg(row + 1), caption, fields),
                        row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    }
    // Row 1 is the "Campo" line of the table above, so the button must move if that order changes.
    // After the loop row is 5, which puts the radio group just below the last edit.
    grid->addWidget(B_Campo, 1, 2);
    grid->addWidget(rgTipo, row, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    bodyLayout()->addWidget(fields);
    bodyLayout()->addStretch();
    FirstTabField = DBEdit2;
    resize(440, 300);

    B_Campo->onClick = [this](QWidget&) { B_CampoClick(); };
    DBEdit2->onExit = [this](QWidget&) { DBEdit2Exit(); };
    // Plain F3 opens the same list as the button, and the key is cleared so that it is not handled
    // again.
    DBEdit2->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_F3 && shift == Qt::NoModifier) {
            key = 0;
            B_CampoClick();
        }
    };
}

// The first field is set again before the base's FormShow, so that a change made since
// construction does not carry over to this show.
void TF_Config_Boleto::FormShow() {
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow();
}

// Offers the table's columns in their table order. The focus goes to DBEdit2 first, so that
// leaving it afterwards runs DBEdit2Exit on the chosen name.
void TF_Config_Boleto::B_CampoClick() {
    DBEdit2->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(QStringLiteral(
        "SELECT UPPER(COLUMN_NAME) \"Nome do Campo\"\n"
        "  FROM INFORMATION_SCHEMA.COLUMNS\n"
        " WHERE TABLE_SCHEMA = 'talda_fin' AND TABLE_NAME = 'titulo_pagar_modalidade'\n"
        " ORDER BY ORDINAL_POSITION"));
    p.ResultField = 1;
    // This query has no :WordSearch parameter, and the flag must be cleared because the shared
    // form may still hold true from another search.
    p.WordSearch = false;
    const plat::Value escolhido = p.Open();
    // With nothing chosen the row is left as it was and is not put into editing.
    if (escolhido.isNull() || !MainTable)
        return;
    if (!MainTable->editing())
        MainTable->edit();
    MainTable->fieldByName(QStringLiteral("NOME_CAMPO")).setValue(escolhido);
}

// Checks the typed name while the row is being edited. An empty name passes here without a
// message, so that the user can walk through the form before filling it.
void TF_Config_Boleto::DBEdit2Exit() {
    if (!MainTable || !MainTable->editing())
        return;
    const QString nome = MainTable->fieldByName(QStringLiteral("NOME_CAMPO")).asString();
    if (nome.trimmed().isEmpty())
        return;
    if (!NomeCampoValido(nome)) {
        // Told now; the save refuses the row.
        plat::messageDlg(QStringLiteral("Nome de Campo Inválido!"), plat::MsgType::Error,
                         plat::Btn::Ok);
        return;
    }
    plat::Field& descricao = MainTable->fieldByName(QStringLiteral("DESCRICAO"));
    // The name becomes the description only on a row being inserted and only while the description
    // is empty: a text already typed is kept, and a stored row whose description was left blank
    // stays blank.
    if (MainTable->state() == plat::DataSet::State::Insert && descricao.asString().isEmpty())
        descricao.setAsString(nome);
}

}  // namespace boleto

/*
 * Estimates how much of a crop corresponds to a requested value, and what that quantity means in
 * hectares and kilograms. Choosing a crop loads its id, average productivity and kilogram factor
 * into members; CalculaQuantidade then has the database convert the value to a quantity, and
 * CalculaConversao derives the two read-only results. The steps run in that order, each calling
 * the next, so a change of crop or date refreshes all that follows, while a typed quantity
 * refreshes just the last step. Valor brings the amount in and, on OK, takes it back out.
 */
#include "registry/U_Simulador_Credito.h"

#include <cmath>

#include "core/Fmt.h"
#include "db/Query.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "ui/Containers.h"

namespace registry {

namespace {

const QString kFormatoKg = QStringLiteral("#,0.000;-#,0.000;#,0.000");

// Dots are dropped as thousands separators, so "1.234,5" is passed on as "1234,5". A blank or
// unreadable text counts as 0.
double numeroSimulador(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    return plat::fmt::strToFloat(t).value_or(0);
}

}  // namespace

TF_Simulador_Credito::TF_Simulador_Credito(QWidget* owner) : forms::TFilter(owner) {
    setObjectName(QStringLiteral("F_Simulador_Credito"));
    setCaption(QStringLiteral("Simulador de Crédito"));
    edValor = new plat::Edit(QStringLiteral("edValor"), nullptr);
    edDataBase = new plat::DateEdit(QStringLiteral("edDataBase"), nullptr);
    edCultura = new plat::Edit(QStringLiteral("edCultura"), nullptr);
    sbCultura = new plat::SpeedButton(QStringLiteral("sbCultura"), QStringLiteral("..."), nullptr);
    lblCultura = new plat::Label(QStringLiteral("lblCultura"), QString(), nullptr);
    edQuantidade = new plat::Edit(QStringLiteral("edQuantidade"), nullptr);
    lblUnidade = new plat::Label(QStringLiteral("lblUnidade"), QString(), nullptr);
    edHA = new plat::Edit(QStringLiteral("edHA"), nullptr);
    edKG = new plat::Edit(QStringLiteral("edKG"), nullptr);
    // Both are results of CalculaConversao, which overwrites them at each run.
    edHA->setReadOnly(true);
    edKG->setReadOnly(true);
    LinhaRotulada(*this, "Valor Solicitado", {edValor});
    LinhaRotulada(*this, "Data Base", {edDataBase});
    LinhaRotulada(*this, "Tipo Garantia", {edCultura, sbCultura, lblCultura});
    LinhaRotulada(*this, "Quantidade", {edQuantidade, lblUnidade});
    LinhaRotulada(*this, "HA", {edHA});
    LinhaRotulada(*this, "KG", {edKG});

    edCultura->onExit = [this](QWidget&) { edCulturaExit(); };
    edCultura->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            sbCulturaClick();
    };
    sbCultura->onClick = [this](QWidget&) { sbCulturaClick(); };
    // A new date converts the value again and so replaces a quantity typed by hand. Leaving the
    // quantity edit recalculates hectares and kilograms alone, which keeps the typed figure.
    edDataBase->onExit = [this](QWidget&) { CalculaQuantidade(); };
    edQuantidade->onExit = [this](QWidget&) { CalculaConversao(); };
    resize(480, 260);
}

// Valor must be set before the window is shown. The date starts from the server's clock, so a
// wrong local clock does not affect the conversion.
void TF_Simulador_Credito::FormShow() {
    edValor->setText(plat::fmt::formatFloat(QStringLiteral(",0.00"), Valor));
    edDataBase->setDate(frame::ServerNow().date());
}

plat::Currency TF_Simulador_Credito::valorDigitado() const {
    // The value shows with thousands separators; they are not part of the number.
    QString texto = edValor->text().trimmed();
    texto.remove(QLatin1Char('.'));
    // A text that cannot be read as an amount gives a default Currency instead of an error.
    return plat::fmt::strToCurrency(texto).value_or(plat::Currency());
}

void TF_Simulador_Credito::edCulturaExit() {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT ID_CULTURA, DESCRICAO, MEDIA_PRODUTIVIDADE_HA, FATOR_CONVERSAO_KG,\n"
                       "       CODIGO_UNIDADE_MEDIDA\n"
                       "  FROM TALDA_AGR.CULTURA WHERE CODIGO_CULTURA = :CODIGO_CULTURA"));
    q.paramByName(QStringLiteral("CODIGO_CULTURA")).setValue(edCultura->text().trimmed());
    q.open();
    const auto campo = [&q](const char* nome) -> plat::Field& {
        return q.fieldByName(QString::fromLatin1(nome));
    };
    // A code that is not found resets the id, labels and factors, so nothing of the previous crop
    // remains in the calculation. The null id then makes CalculaQuantidade blank the quantity.
    idCultura_ = q.isEmpty() ? plat::Value() : campo("ID_CULTURA").value();
    lblCultura->setText(q.isEmpty() ? QString() : campo("DESCRICAO").asString());
    lblUnidade->setText(q.isEmpty() ? QString() : campo("CODIGO_UNIDADE_MEDIDA").asString());
    produtividade_ = q.isEmpty() ? 0 : campo("MEDIA_PRODUTIVIDADE_HA").asFloat();
    fatorKg_ = q.isEmpty() ? 0 : campo("FATOR_CONVERSAO_KG").asFloat();
    CalculaQuantidade();
}

void TF_Simulador_Credito::sbCulturaClick() {
    edCultura->setFocus();
    frame::PesquisaCampo cultura;
    cultura.sql = QStringLiteral(
        "SELECT codigo_cultura \"Código\", descricao \"Descrição\" FROM talda_agr.cultura");
    cultura.campoPadrao = 2;
    const plat::Value v = frame::PesquisaValor(cultura);
    // Nothing was chosen, so the current crop and its figures stay.
    if (v.isNull())
        return;
    edCultura->setText(v.toString());
    // Setting the text is not an exit from the edit, so the look-up is run directly.
    edCulturaExit();
}

void TF_Simulador_Credito::CalculaQuantidade() {
    // Stays null without a crop or a date, which blanks the quantity instead of leaving an old
    // one.
    plat::Value quantidade;
    if (!idCultura_.isNull() && !edDataBase->isBlank()) {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT PKG_CPR.CONVERTE_VALOR_UNIDADE(:ID_CULTURA, :VALOR, :DATA_BASE) AS QTDE"));
        q.paramByName(QStringLiteral("ID_CULTURA")).setValue(idCultura_);
        q.paramByName(QStringLiteral("VALOR")).setValue(plat::Value(valorDigitado()));
        // The date goes as midnight of the chosen day.
        q.paramByName(QStringLiteral("DATA_BASE"))
            .setValue(plat::Value(QDateTime(edDataBase->date(), QTime(0, 0))));
        q.open();
        // Read without an isEmpty test, because a SELECT of one function call with no FROM returns
        // a single row. The value itself may be null.
        quantidade = q.fieldByName(QStringLiteral("QTDE")).value();
    }
    edQuantidade->setText(quantidade.isNull() ? QString()
                                              : plat::fmt::formatFloat(QStringLiteral("0.####"),
                                                                       quantidade.toDouble()));
    // Called here because setting the quantity by code does not run the edit's onExit. A blank
    // quantity gives 0 in both results.
    CalculaConversao();
}

// Per hectare is whole hectares of the crop's average productivity; a crop
// without productivity gives 0.
void TF_Simulador_Credito::CalculaConversao() {
    const double quantidade = numeroSimulador(edQuantidade->text());
    // Rounds to the nearest hectare, halves upwards for positive values: 1000 at 180 per hectare
    // is 5.56 and shows 6. The test for 0 avoids the division.
    const double ha = produtividade_ == 0 ? 0 : std::round(quantidade / produtividade_);
    edHA->setText(plat::fmt::formatFloat(QStringLiteral("0"), ha));
    // Kilograms come from the quantity itself, not from the rounded hectares: 1000 with a factor
    // of 60 gives 60000.
    edKG->setText(plat::fmt::formatFloat(kFormatoKg, quantidade * fatorKg_));
}

// Valor is updated before the base class handles the OK, so the typed amount is already in place
// when that ends the dialog.
void TF_Simulador_Credito::B_OKClick() {
    Valor = valorDigitado();
    TFilter::B_OKClick();
}

}  // namespace registry

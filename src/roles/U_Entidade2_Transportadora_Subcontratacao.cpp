/*
 * Runs the page where a carrier is marked as subcontractor, its kind of contract is chosen and the
 * company, title species and account for paying it are filled in. All values live in the carrier
 * row of the main screen, which the controls and handlers share. A click on the check box or the
 * kind passes through ValidaTipoSubcontratacao, which may replace the kind, before the payment
 * fields are opened, filled or cleared. The look-ups only warn about unknown codes, so
 * ChecaAntesDeGravar has to run before the row is stored to refuse them.
 */
#include "roles/U_Entidade2_Transportadora_Subcontratacao.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Transportadora.h"
#include "roles/U_Entidade2_Transportadora_Cartao.h"

namespace roles {

namespace {

// The position of each code is the index of its radio button: 0 is CC, 1 is CF, 2 is CI and 3 is
// CA. The methods below compare against these bare indices, so the order here, the captions in
// monta and those comparisons must change together.
const QStringList kTipos = {QStringLiteral("CC"), QStringLiteral("CF"), QStringLiteral("CI"),
                            QStringLiteral("CA")};

// A payable account finance may post freight titles to: an active
// revenue or non-operating account at the ledger's last level.
const char* const kContasPagar =
    "SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\"\n"
    "  FROM TALDA_GER.EMPENHO E\n"
    "  JOIN TALDA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
    " WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
    "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL CC\n"
    "                WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
    "                  AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)";

plat::Value config(TF_Entidade2_Transportadora& t, const char* nome) {
    // With no configuration row loaded the answer is Null instead of a read from an empty query;
    // preenche tests for that before it uses a default.
    return t.Q_ConfigTalda.isEmpty() ? plat::Value() : Campo(t.Q_ConfigTalda, nome).value();
}

bool vazio(const plat::Field& f) {
    // A numeric code of 0 means none, just as blanks do: " 0 " counts as empty, while "10" does
    // not.
    const QString t = f.asString().trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

// The payable account's description by its code; Null when it is not a
// valid payable account.
plat::Value descricaoContaPagar(const plat::Value& codigo) {
    plat::Query q;
    // The extra condition is appended to the text of the search list, so a code is valid exactly
    // when that list would offer it. This works only while kContasPagar ends inside its WHERE
    // clause; an ORDER BY added there would break the statement.
    q.sql().setText(QString::fromUtf8(kContasPagar) +
                    QStringLiteral("\n   AND E.CODIGO_EMPENHO = CAST(:CodigoEmpenho AS numeric)"));
    q.paramByName(QStringLiteral("CodigoEmpenho")).setValue(codigo);
    q.open();
    // Column 1 is the description, as column 0 is the code; changing the column order of
    // kContasPagar would return the wrong one.
    return q.isEmpty() ? plat::Value() : q.field(1).value();
}

}  // namespace

AbaSubcontratacao::AbaSubcontratacao(TF_Entidade2_Transportadora& tela, QWidget* pagina)
    : tela_(tela) {
    monta(pagina);
}

void AbaSubcontratacao::monta(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    PageControlFrete = new plat::PageControl(QStringLiteral("PageControlFrete"), pagina);
    tsFreteVenda =
        PageControlFrete->addPage(QStringLiteral("tsFreteVendaGeral"), QStringLiteral("Frete"));
    tsSubcontratacao = PageControlFrete->addPage(QStringLiteral("tsSubcontratacao"),
                                                 QStringLiteral("Subcontratação"));
    // The card box is set again on each page change, from the kind selected at that moment.
    PageControlFrete->onPageChange = [this](plat::PageControl&) { PageControlFreteChanging(); };
    layout->addWidget(PageControlFrete);

    QWidget* p = tsSubcontratacao;
    plat::DataSource* ds = &tela_.DsqryTransportadora;
    auto* grade = new QGridLayout(p);
    int linha = 0;
    cbxSubcontratado = new plat::DBCheckBox(QStringLiteral("cbxSubcontratado"),
                                            QStringLiteral("Subcontratado"), p);
    // The field holds 1 or 0, and the box needs both values to translate its state into the row.
    cbxSubcontratado->valueChecked = QStringLiteral("1");
    cbxSubcontratado->valueUnchecked = QStringLiteral("0");
    cbxSubcontratado->setDataField(ds, QStringLiteral("SUBCONTRATADO"));
    cbxSubcontratado->onClick = [this](QWidget&) { cbxSubcontratadoClick(); };
    grade->addWidget(cbxSubcontratado, linha++, 0, 1, 4);
    rdgTipoSubcontrato = new plat::DBRadioGroup(QStringLiteral("rdgTipoSubcontrato"),
                                                QStringLiteral("Tipo Subcontratação"), p);
    rdgTipoSubcontrato->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Carta Frete"),
                                  QStringLiteral("CIOT Manual"), QStringLiteral("CIOT Automático")},
                                 4);
    // These values are matched to the captions above by position, so the row stores the two-letter
    // code and not the index.
    rdgTipoSubcontrato->values = kTipos;
    rdgTipoSubcontrato->setDataField(ds, QStringLiteral("TIPO_SUBCONTRATACAO"));
    // The group writes its field on click; the rules follow after it.
    rdgTipoSubcontrato->onChange = [this](QWidget&) { rdgTipoSubcontratoClick(); };
    grade->addWidget(rdgTipoSubcontrato, linha++, 0, 1, 4);

    // Creates an edit, its search button and its description, and hands them back through the
    // three reference parameters. The members are therefore unset until this has run for them,
    // which is why the LigaPesquisa calls come afterwards.
    const auto linhaPesquisa = [&](const char* nome, const char* campo, const char* botao,
                                   const char* texto, const char* descricao, const char* titulo,
                                   plat::DBEdit*& edit, plat::SpeedButton*& b, plat::DBText*& t) {
        edit = new plat::DBEdit(QString::fromLatin1(nome), p);
        edit->setDataField(ds, QString::fromLatin1(campo));
        edit->setCharCase(plat::CharCase::Upper);
        b = new plat::SpeedButton(QString::fromLatin1(botao), QStringLiteral("..."), p);
        t = new plat::DBText(QString::fromLatin1(texto), p);
        t->setDataField(ds, QString::fromLatin1(descricao));
        Destaca(t);
        registry::LinhaGrade(grade, linha, QString::fromUtf8(titulo), {edit, b, t});
    };
    linhaPesquisa("dbeEmpresaLocalPag", "EMPRESA_LOCAL_PAGAR", "btnEmpresaLocalPag",
                  "txtEmpresaLocalPag", "DESCRICAO_LOCAL_PAGAR", "Empresa Local",
                  dbeEmpresaLocalPag, btnEmpresaLocalPag, txtEmpresaLocalPag);
    linhaPesquisa("dbeEspecieTituloPag", "CODIGO_ESPECIE", "btnEspecieTituloPag",
                  "txtEspecieTituloPag", "DESCRICAO_ESPECIE_TITULO", "Espécie Título",
                  dbeEspecieTituloPag, btnEspecieTituloPag, txtEspecieTituloPag);
    linhaPesquisa("dbeContaContabilPag", "CODIGO_EMPENHO_PAGAR", "btnContaContabilPag",
                  "txtContaContabilPag", "DESCRICAO_EMPENHO", "Conta Contábil", dbeContaContabilPag,
                  btnContaContabilPag, txtContaContabilPag);
    // Each field gets its search and its exit handler here; the searches below call the same exit
    // handler again for a picked code.
    LigaPesquisa(
        dbeEmpresaLocalPag, btnEmpresaLocalPag, [this] { btnEmpresaLocalPagClick(); },
        [this] { dbeEmpresaLocalPagExit(); });
    LigaPesquisa(
        dbeEspecieTituloPag, btnEspecieTituloPag, [this] { btnEspecieTituloPagClick(); },
        [this] { dbeEspecieTituloPagExit(); });
    LigaPesquisa(
        dbeContaContabilPag, btnContaContabilPag, [this] { btnContaContabilPagClick(); },
        [this] { dbeContaContabilPagExit(); });

    gbCartao = new plat::GroupBox(QStringLiteral("gbCartao"), QStringLiteral("Cartão"), p);
    grade->addWidget(gbCartao, linha++, 0, 1, 4);
    grade->setRowStretch(linha, 1);
}

// ---------------------------------------------------------------- the kind

void AbaSubcontratacao::cbxSubcontratadoClick() {
    plat::DataSet& q = tela_.QryTransportadora;
    // The state comes from the control rather than from the field, and it enables the kinds even
    // when the row is not being edited.
    const bool marcado = cbxSubcontratado->isChecked();
    rdgTipoSubcontrato->setEnabled(marcado);
    if (q.editing()) {
        // A carrier newly marked gets a starting kind only if it has none and the configuration
        // asks for validation. A legal entity (J) starts with CF and any other with CC, which are
        // kinds that ValidaTipoSubcontratacao accepts for J and F.
        if (marcado && Campo(q, "TIPO_SUBCONTRATACAO").asString().trimmed().isEmpty() &&
            config(tela_, "CTE_VALIDA_CAD_SUBCONTRATADO").toInt() == 1) {
            const bool juridica =
                Campo(EntidadeAberta().qryEntidade, "TIPO_ENTIDADE").asString() == "J";
            Campo(q, "TIPO_SUBCONTRATACAO")
                .setValue(juridica ? QStringLiteral("CF") : QStringLiteral("CC"));
        } else if (!marcado) {
            // A carrier that is no subcontractor keeps no payment or card data.
            for (const char* c : {"EMPRESA_LOCAL_PAGAR",
                                  "CODIGO_ESPECIE",
                                  "ESPECIE_TITULO_PAGAR",
                                  "CODIGO_EMPENHO_PAGAR",
                                  "DESCRICAO_LOCAL_PAGAR",
                                  "DESCRICAO_ESPECIE_TITULO",
                                  "DESCRICAO_EMPENHO",
                                  "CODIGO_BANCO",
                                  "NUMERO_CARTAO",
                                  "NUMERO_CONTROLE",
                                  "STATUS",
                                  "PORTADOR_CPF",
                                  "PORTADOR_RG",
                                  "PORTADOR_NOME",
                                  "PORTADOR_DATA_NASCIMENTO",
                                  "RESIDE_DESDE",
                                  "TIPO_CARTAO",
                                  "OPERADORA_CELULAR",
                                  "TIPO_PROPRIEDADE",
                                  "TIPO_SUBCONTRATACAO"})
                Campo(q, c).clear();
            // The card's lists are not fields of the row, so clearing the fields above does not
            // reach them.
            tela_.Cartao->LimpaListas();
        }
    }
    // Called whatever happened above, since the locks and the card box have to follow the check
    // box even when no field was changed.
    rdgTipoSubcontratoClick();
}

void AbaSubcontratacao::rdgTipoSubcontratoClick() {
    const int indice = rdgTipoSubcontrato->itemIndex();
    // On a refusal defineTipo has already run this method again with a permitted kind, so going on
    // here would apply the rules of the refused one.
    if (!ValidaTipoSubcontratacao(indice))
        return;
    // Remembered so that a later refusal can return to it. With no button selected the index is
    // -1, and value() then gives an empty string instead of failing.
    tipoAceito_ = kTipos.value(indice);
    // Conta Corrente, index 0, takes no payable title: its fields are locked, and emptied if the
    // row is being edited. The other kinds open the fields first and then receive their configured
    // defaults.
    if (indice != 0) {
        liberaPagamento(true);
        PreencheDadosSubcontratacao();
    } else {
        liberaPagamento(false);
        if (tela_.QryTransportadora.editing())
            limpaPagamento();
    }
    // Only CIOT Automático, index 3, works with a card.
    gbCartao->setVisible(rdgTipoSubcontrato->itemIndex() == 3);
}

// The kind chosen as the group's index: written into the row, and its rules
// run again.
void AbaSubcontratacao::defineTipo(int indice) {
    // The row is put into editing before the field is written. The call back into
    // rdgTipoSubcontratoClick does not loop, because the callers pass only kinds that the
    // validation accepts: 1 for a legal entity, 0 or 2 for a natural person.
    tela_.EditaLinha();
    Campo(tela_.QryTransportadora, "TIPO_SUBCONTRATACAO").setValue(kTipos.value(indice));
    rdgTipoSubcontrato->setItemIndex(indice);
    rdgTipoSubcontratoClick();
}

bool AbaSubcontratacao::ValidaTipoSubcontratacao(int indice) {
    plat::DataSet& q = tela_.QryTransportadora;
    // Without the check mark, or with the configuration switch at anything but 1, each kind is
    // accepted and no default account is set.
    if (!cbxSubcontratado->isChecked() ||
        config(tela_, "CTE_VALIDA_CAD_SUBCONTRATADO").toInt() != 1)
        return true;
    const QString tipoEntidade = Campo(EntidadeAberta().qryEntidade, "TIPO_ENTIDADE").asString();
    // Suggests the configured account only where the row has none, counting 0 as none, so an
    // account chosen by the user survives a change of kind. The exit handler is called because a
    // value set in code fires no exit, and the description would stay behind.
    const auto contaPadrao = [&](const char* coluna) {
        if (q.editing() && vazio(Campo(q, "CODIGO_EMPENHO_PAGAR"))) {
            Campo(q, "CODIGO_EMPENHO_PAGAR").setValue(config(tela_, coluna));
            dbeContaContabilPagExit();
        }
    };
    // A legal entity may only use Carta Frete. If index 3 is clicked, the user is told,
    // defineTipo(1) selects CF and sets its account on the way, and false stops the first call.
    if (tipoEntidade == QLatin1String("J")) {
        if (indice == 1) {
            contaPadrao("CTE_CODIGO_EMPENHO_CF");
            return true;
        }
        frame::informa(
            QStringLiteral("Para Transportadora do tipo Juridica só é permitido "
                           "selecionar o Tipo Subcontratação - Carta Frete."));
        defineTipo(1);
        return false;
    }
    // A natural person may use Conta Corrente or CIOT Manual; only the second one needs a payable
    // account.
    if (tipoEntidade == QLatin1String("F")) {
        if (indice == 0 || indice == 2) {
            if (indice == 2)
                contaPadrao("CTE_CODIGO_EMPENHO_CIOT");
            return true;
        }
        frame::informa(
            QStringLiteral("Para Transportadora do tipo Fisica só é permitido "
                           "selecionar os Tipos Subcontratação - Conta Corrente e "
                           "CIOT Manual."));
        // Goes back to CIOT Manual if that was the last accepted kind, otherwise to Conta
        // Corrente. With "CI" remembered, a click on index 3 returns to 2; with "CC" or nothing
        // remembered it returns to 0.
        defineTipo(tipoAceito_ == QLatin1String("CI") ? 2 : 0);
        return false;
    }
    // Entity types other than J and F have no restriction.
    return true;
}

void AbaSubcontratacao::PreencheDadosSubcontratacao() {
    const int indice = rdgTipoSubcontrato->itemIndex();
    // Only Carta Frete and CIOT Manual have configured defaults; for index 3 the fields are open
    // but stay as they are.
    if (indice == 1)
        preenche("CTE_EMPRESA_TITULO_CF", "CTE_ESPECIE_TITULO_CF");
    else if (indice == 2)
        preenche("CTE_EMPRESA_TITULO_CIOT", "CTE_ESPECIE_TITULO_CIOT");
}

// The configured company and species of the kind, for a row that has
// neither yet and is being changed.
void AbaSubcontratacao::preenche(const char* empresa, const char* especie) {
    plat::DataSet& q = tela_.QryTransportadora;
    const plat::Value e = config(tela_, empresa);
    const plat::Value s = config(tela_, especie);
    // Company and species are filled as a pair or not at all: one missing setting, or one value
    // already in the row, stops both. A company of 0 counts as missing, while a species counts as
    // missing only when blank.
    if (!q.editing() || e.isNull() || s.isNull() || !vazio(Campo(q, "EMPRESA_LOCAL_PAGAR")) ||
        !Campo(q, "CODIGO_ESPECIE").asString().trimmed().isEmpty())
        return;
    Campo(q, "EMPRESA_LOCAL_PAGAR").setValue(e);
    dbeEmpresaLocalPagExit();
    // The configuration keeps the species by its sequential number, but the row and the field on
    // screen use its code, so the number is translated first. The exit handlers then bring the two
    // descriptions.
    Campo(q, "CODIGO_ESPECIE")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                                     QStringLiteral("CODIGO_ESPECIE"),
                                     QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), {}, s));
    dbeEspecieTituloPagExit();
}

void AbaSubcontratacao::liberaPagamento(bool livre) {
    for (plat::DBEdit* e : {dbeEmpresaLocalPag, dbeEspecieTituloPag, dbeContaContabilPag}) {
        // The edits are made read-only and taken out of the tab order rather than disabled, so
        // their contents stay readable in grey. The buttons are really disabled, and the search
        // handlers test that state.
        e->setReadOnly(!livre);
        e->setFocusPolicy(livre ? Qt::StrongFocus : Qt::NoFocus);
        e->setColor(livre ? QColor(Qt::white) : QColor(Qt::lightGray));
    }
    for (plat::SpeedButton* b : {btnEmpresaLocalPag, btnEspecieTituloPag, btnContaContabilPag})
        b->setEnabled(livre);
}

void AbaSubcontratacao::limpaPagamento() {
    // Clears codes and descriptions together, so no description is left without its code. The row
    // must already be in editing, which the caller checks.
    for (const char* c :
         {"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
          "DESCRICAO_LOCAL_PAGAR", "DESCRICAO_ESPECIE_TITULO", "DESCRICAO_EMPENHO"})
        Campo(tela_.QryTransportadora, c).clear();
}

void AbaSubcontratacao::PageControlFreteChanging() {
    gbCartao->setVisible(rdgTipoSubcontrato->itemIndex() == 3);
}

// ---------------------------------------------------------------- look-ups

void AbaSubcontratacao::dbeEmpresaLocalPagExit() {
    // Needed before anything else because even a blank code leads to a write, the clearing of the
    // description.
    tela_.EditaLinha();
    plat::DataSet& q = tela_.QryTransportadora;
    const QString codigo = Campo(q, "EMPRESA_LOCAL_PAGAR").asString().trimmed();
    if (codigo.isEmpty()) {
        Campo(q, "DESCRICAO_LOCAL_PAGAR").clear();
        return;
    }
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_EMPRESA"), {}, codigo);
    // Written before the test, so an unknown code also removes the description of the previous
    // company. The code itself stays for the user to correct, and the handler only warns; the
    // refusal comes at the save.
    Campo(q, "DESCRICAO_LOCAL_PAGAR").setValue(nome);
    if (nome.isNull()) {
        frame::aviso(QStringLiteral("ATENÇÃO! Empresa Local não localizada, por favor verifique!"));
        TF_Entidade2_Transportadora::Foca(dbeEmpresaLocalPag);
    }
}

void AbaSubcontratacao::dbeEspecieTituloPagExit() {
    tela_.EditaLinha();
    plat::DataSet& q = tela_.QryTransportadora;
    // The species is looked up by the code the user sees. Its sequential number in
    // ESPECIE_TITULO_PAGAR is not touched here and is brought up to date only by
    // ChecaAntesDeGravar.
    const QString codigo = Campo(q, "CODIGO_ESPECIE").asString().trimmed();
    if (codigo.isEmpty()) {
        Campo(q, "DESCRICAO_ESPECIE_TITULO").clear();
        return;
    }
    const plat::Value descricao =
        frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                           QStringLiteral("CODIGO_ESPECIE"), {}, codigo);
    Campo(q, "DESCRICAO_ESPECIE_TITULO").setValue(descricao);
    if (descricao.isNull()) {
        frame::aviso(
            QStringLiteral("ATENÇÃO! Espécie do Título não localizada, por favor verifique!"));
        TF_Entidade2_Transportadora::Foca(dbeEspecieTituloPag);
    }
}

void AbaSubcontratacao::dbeContaContabilPagExit() {
    tela_.EditaLinha();
    plat::DataSet& q = tela_.QryTransportadora;
    const plat::Value codigo = Campo(q, "CODIGO_EMPENHO_PAGAR").value();
    if (codigo.isNull() || Campo(q, "CODIGO_EMPENHO_PAGAR").asString().trimmed().isEmpty()) {
        Campo(q, "DESCRICAO_EMPENHO").clear();
        return;
    }
    // Not a plain look-up by code: an account that exists but is inactive or has accounts below it
    // is reported as not found too.
    const plat::Value descricao = descricaoContaPagar(codigo);
    Campo(q, "DESCRICAO_EMPENHO").setValue(descricao);
    if (descricao.isNull()) {
        frame::aviso(
            QStringLiteral("ATENÇÃO! Conta Contábil não localizada, por favor verifique!"));
        TF_Entidade2_Transportadora::Foca(dbeContaContabilPag);
    }
}

void AbaSubcontratacao::btnEmpresaLocalPagClick() {
    // While the payment fields are locked the search must not change them, and the disabled button
    // is the mark that liberaPagamento leaves for this.
    if (!btnEmpresaLocalPag->isEnabled())
        return;
    frame::PesquisaCampo c;
    c.edit = dbeEmpresaLocalPag;
    c.sql = QStringLiteral(
        "SELECT EM.CODIGO_EMPRESA \"Código\", EM.RAZAO_SOCIAL \"Descrição\"\n"
        "  FROM TALDA_FIS.EMPRESA EM");
    c.campoPadrao = 2;
    c.campo = QStringLiteral("EMPRESA_LOCAL_PAGAR");
    // A picked company runs through the exit handler, so its name is fetched the same way as for a
    // typed code.
    c.saida = [this] { dbeEmpresaLocalPagExit(); };
    frame::Pesquisa(tela_.QryTransportadora, c);
}

void AbaSubcontratacao::btnEspecieTituloPagClick() {
    if (!btnEspecieTituloPag->isEnabled())
        return;
    frame::PesquisaCampo c;
    c.edit = dbeEspecieTituloPag;
    c.sql = QStringLiteral(
        "SELECT ET.CODIGO_ESPECIE \"Código\", ET.DESCRICAO \"Descrição\"\n"
        "  FROM TALDA_FIN.ESPECIE_TITULO ET");
    c.campoPadrao = 2;
    c.campo = QStringLiteral("CODIGO_ESPECIE");
    c.saida = [this] { dbeEspecieTituloPagExit(); };
    frame::Pesquisa(tela_.QryTransportadora, c);
}

void AbaSubcontratacao::btnContaContabilPagClick() {
    if (!btnContaContabilPag->isEnabled())
        return;
    frame::PesquisaCampo c;
    c.edit = dbeContaContabilPag;
    // The list comes from the same text that descricaoContaPagar validates with, so an account
    // offered here also passes the check at the save.
    c.sql = QString::fromUtf8(kContasPagar);
    c.campo = QStringLiteral("CODIGO_EMPENHO_PAGAR");
    c.saida = [this] { dbeContaContabilPagExit(); };
    frame::Pesquisa(tela_.QryTransportadora, c);
}

// ---------------------------------------------------------------- the save

void AbaSubcontratacao::ChecaAntesDeGravar() {
    plat::DataSet& q = tela_.QryTransportadora;
    const QString tipo = Campo(q, "TIPO_SUBCONTRATACAO").asString();
    // Conta Corrente and a blank kind need no payable title, so the species is dropped and the
    // checks below do not apply.
    if (tipo != QLatin1String("CF") && tipo != QLatin1String("CI") && tipo != QLatin1String("CA")) {
        Campo(q, "CODIGO_ESPECIE").clear();
        return;
    }
    // The checks that follow do not return after a refusal; they depend on aborta to leave the
    // method and stop the save. The message and the focus therefore have to come before it.
    const auto recusa = [&](const QString& texto, QWidget* foco) {
        frame::aviso(texto);
        TF_Entidade2_Transportadora::Foca(foco);
        frame::aborta();
    };
    if (Campo(q, "EMPRESA_LOCAL_PAGAR").isNull())
        recusa(QStringLiteral("ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete "
                              "Venda, por favor verifique."),
               dbeEmpresaLocalPag);
    // Looked up again although leaving the field did so already, since that handler lets an
    // unknown code stay. The description is refreshed as well, so it matches the code being
    // stored.
    const plat::Value empresa = frame::LookupValue(
        QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
        QStringLiteral("CODIGO_EMPRESA"), {}, Campo(q, "EMPRESA_LOCAL_PAGAR").value());
    Campo(q, "DESCRICAO_LOCAL_PAGAR").setValue(empresa);
    if (empresa.isNull()) {
        dbeEmpresaLocalPag->selectAll();
        recusa(QStringLiteral("ATENÇÃO! Empresa Local não localizado, por favor verifique!"),
               dbeEmpresaLocalPag);
    }
    // An absent code is told apart from an unknown one, so each case has its own message. The
    // order is company, species, account, and the first failure ends the checks.
    if (Campo(q, "CODIGO_ESPECIE").isNull())
        recusa(QStringLiteral("ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete "
                              "Venda, por favor verifique."),
               dbeEspecieTituloPag);
    const plat::Value especie = frame::LookupValue(
        QStringLiteral("TALDA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("CODIGO_ESPECIE"), {}, Campo(q, "CODIGO_ESPECIE").value());
    Campo(q, "DESCRICAO_ESPECIE_TITULO").setValue(especie);
    if (especie.isNull())
        recusa(QStringLiteral("ATENÇÃO! Espécie do Título não localizada, por favor verifique!"),
               dbeEspecieTituloPag);
    if (Campo(q, "CODIGO_EMPENHO_PAGAR").isNull())
        recusa(QStringLiteral("ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete "
                              "Venda, por favor verifique."),
               dbeContaContabilPag);
    // Uses the full filter for payable accounts, so an account deactivated since it was chosen is
    // refused now.
    const plat::Value conta = descricaoContaPagar(Campo(q, "CODIGO_EMPENHO_PAGAR").value());
    Campo(q, "DESCRICAO_EMPENHO").setValue(conta);
    if (conta.isNull())
        recusa(QStringLiteral("ATENÇÃO! Conta Contábil não localizada, por favor verifique!"),
               dbeContaContabilPag);
    // Done last, when the species code is known to exist: the row stores the sequential number
    // next to the code. This is the reverse of the translation in preenche, and it replaces a
    // number left from a species chosen earlier.
    Campo(q, "ESPECIE_TITULO_PAGAR")
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
            QStringLiteral("CODIGO_ESPECIE"), {}, Campo(q, "CODIGO_ESPECIE").value()));
}

}  // namespace roles

/*
 * Keeps the party's legal form, documents, telephones and required fields consistent while the row
 * is edited and when it is posted. Choosing a legal form sets masks, labels and default values;
 * leaving a field checks that field; qryEntidadeBeforePost repeats or completes the checks on the
 * whole row. The handlers share qryEntidade and the settings, and ValidaCPFCNPJ serves both the
 * document field's exit and the post. A refusal usually shows a message, moves the focus and calls
 * frame::aborta, on which the code relies not to return.
 */
#include "registry/U_Entidade2_Detalhe.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Savepoint.h"
#include "frame/Pesquisa.h"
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

// The entity detail's identity: legal form, name, documents and their
// checks, telephones, and the checks before the party row is posted.

namespace registry {

using namespace entidade_interno;

// ---------------------------------------------------------------- identity

void TF_Entidade2_Detalhe::dbrgFormaJuridicaClick() {
    if (!qryEntidade.active())
        return;
    // 0 is a company (J), 1 a natural person (F) and 2 a foreign party (E); no selection, a
    // negative index, counts as a company.
    const int tipo = dbrgFormaJuridica->itemIndex() < 0 ? 0 : dbrgFormaJuridica->itemIndex();
    const bool br = brasil();
    const bool editando = qryEntidade.editing();
    const bool inserindo = qryEntidade.state() == plat::DataSet::State::Insert;
    // Set again on each click because the foreign branch removes the mask.
    edtCEP->setEditMask(QStringLiteral("00000\\-000;1;_"));
    // On a new row the documents typed for the previous legal form are dropped before the branches
    // below put in their defaults.
    if (inserindo) {
        poeEntidade(qryEntidade, "CPF_CNPJ", plat::Value());
        poeEntidade(qryEntidade, "RG_INSCRICAO", plat::Value());
    }
    // Undoes the disabling that the foreign branch does at its end, for a user who switches back.
    edtCEP->setEnabled(true);
    btnPesquisaCEP->setEnabled(true);
    const int paisEmpresa =
        int(Q_ConfigTalda.fieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA")).asInteger());
    // Setting the code in the row does not count as leaving the field, so the exit handler is
    // called by hand to run its usual steps.
    const auto pais = [&](const plat::Value& codigo) {
        poeEntidade(qryEntidade, "CODIGO_PAIS", codigo);
        edtCodigoPaisExit();
    };
    gbDadosAdicionais->setMinimumHeight(tipo == 0 ? 123 : 101);
    pnlPessoaJuridica->setVisible(tipo == 0);
    pnlPessoaFisica->setVisible(tipo != 0);
    pnlNumeroRG->setVisible(tipo == 1);
    edtComplemento->setVisible(tipo == 2);
    lblInscricaoEstadual->setCaption(QStringLiteral("Inscrição Estadual"));
    edtRG_Inscricao->setVisible(true);
    // City and state can be typed for a foreign party alone; for the others both fields are
    // disabled and greyed.
    const bool cidadeLivre = tipo == 2;
    edtCidade->setEnabled(cidadeLivre);
    edtUF->setEnabled(cidadeLivre);
    edtCidade->setColor(cidadeLivre ? kEntidadeJanela : kEntidadeMenu);
    edtUF->setColor(cidadeLivre ? kEntidadeJanela : kEntidadeMenu);
    lblNome->setCaption(tipo == 0 && br ? QStringLiteral("Razão Social") : QStringLiteral("Nome"));
    if (tipo == 0 || tipo == 1) {
        const QString tipoTexto = tipo == 0 ? QStringLiteral("J") : QStringLiteral("F");
        // The search button is hidden in one case, a company in Brazil.
        btnPesquisaCPF_CNPJ->setVisible(!(tipo == 0 && br));
        btnPesquisaCPF_CNPJ->setEnabled(!(tipo == 0 && br));
        if (br) {
            edtCPF_CNPJ->setEditMask(tipo == 0 ? MASK_CNPJ : MASK_CPF);
            lblDocumento->setCaption(tipo == 0 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
        } else {
            // Outside Brazil the mask and the document's name come from the configuration; a blank
            // name falls back to CNPJ or CPF.
            edtCPF_CNPJ->setEditMask(
                textoEntidade(Q_ConfigTalda, tipo == 0 ? "EXTERIOR_MASCARA_PESSOA_JURID"
                                                       : "EXTERIOR_MASCARA_PESSOA_FISICA"));
            const QString nome =
                textoEntidade(Q_ConfigTalda, tipo == 0 ? "NOMENCLATURA_REGISTRO_EXTERIOR"
                                                       : "EXTERIOR_NOMENCLATURA_FISICA");
            lblDocumento->setCaption(!nome.isEmpty() ? nome
                                     : tipo == 0     ? QStringLiteral("CNPJ")
                                                     : QStringLiteral("CPF"));
        }
        // In Brazil the country of a company or person is fixed, so its field is locked.
        edtCodigoPais->setEnabled(!br);
        btnPais->setEnabled(!br);
        edtCodigoPais->setColor(br ? kEntidadeMenu : kEntidadeJanela);
        if (editando) {
            poeEntidade(qryEntidade, "TIPO_ENTIDADE", tipoTexto);
            // A blank registration becomes ISENTO except for a company in Brazil, which must
            // supply one because the post refuses an empty value.
            if (!(tipo == 0 && br) && textoEntidade(qryEntidade, "RG_INSCRICAO").isEmpty())
                poeEntidade(qryEntidade, "RG_INSCRICAO", QStringLiteral("ISENTO"));
        }
        if (inserindo) {
            if (br) {
                pais(55);
            } else {
                // A new person outside Brazil starts with the entity code as document, so the
                // column is not left empty.
                if (tipo == 1)
                    poeEntidade(qryEntidade, "CPF_CNPJ",
                                textoEntidade(qryEntidade, "CODIGO_ENTIDADE"));
                pais(paisEmpresa);
            }
        } else if (br && textoEntidade(qryEntidade, "CODIGO_PAIS").isEmpty()) {
            // An existing row without a country reopens the field locked above, so that the gap
            // can be filled.
            edtCodigoPais->setEnabled(true);
            btnPais->setEnabled(true);
        }
    } else {
        btnPesquisaCPF_CNPJ->setVisible(true);
        btnPesquisaCPF_CNPJ->setEnabled(true);
        edtCPF_CNPJ->setEditMask(QString());
        lblDocumento->setCaption(QStringLiteral("NºDocumento"));
        edtCodigoPais->setEnabled(true);
        btnPais->setEnabled(true);
        edtCodigoPais->setColor(kEntidadeJanela);
        // The foreign form has no CPF, CNPJ or Brazilian CEP, so placeholders are written: the
        // entity code, ISENTO and 00000-000. They satisfy the not-empty checks made before the
        // post, and they replace the values of an existing row being edited too.
        if (editando) {
            edtCEP->setEditMask(QString());
            poeEntidade(qryEntidade, "CPF_CNPJ", textoEntidade(qryEntidade, "CODIGO_ENTIDADE"));
            poeEntidade(qryEntidade, "RG_INSCRICAO", QStringLiteral("ISENTO"));
            poeEntidade(qryEntidade, "TIPO_ENTIDADE", QStringLiteral("E"));
            poeEntidade(qryEntidade, "CEP", QStringLiteral("00000-000"));
        }
        // A new foreign party starts without a country, even if an earlier choice of form had
        // filled one in.
        if (inserindo) {
            poeEntidade(qryEntidade, "CODIGO_PAIS", plat::Value());
            poeEntidade(qryEntidade, "DESCRICAO_PAIS", plat::Value());
        }
        edtCEP->setEnabled(false);
        btnPesquisaCEP->setEnabled(false);
    }
}

void TF_Entidade2_Detalhe::dbrgFormaJuridicaExit() {
    // Unlike the click handler, this writes ISENTO without looking at what the field holds, but on
    // a new row only.
    if ((dbrgFormaJuridica->itemIndex() == 2 || !brasil()) &&
        qryEntidade.state() == plat::DataSet::State::Insert) {
        poeEntidade(qryEntidade, "RG_INSCRICAO", QStringLiteral("ISENTO"));
    }
}

void TF_Entidade2_Detalhe::edtNomeExit() {
    // Warns and returns the focus without aborting, so the handler itself ends normally.
    if (qryEntidade.active() && textoEntidade(qryEntidade, "NOME").trimmed().isEmpty()) {
        frame::informa(QStringLiteral("O campo Nome deve ser preenchido! "));
        focaCampo(edtNome);
    }
}

void TF_Entidade2_Detalhe::edtRG_InscricaoExit() {
    // The check covers companies and persons in Brazil and depends on the setting; a validator
    // result of 1 is taken as invalid.
    if (dbrgFormaJuridica->itemIndex() > 1 || !brasil() ||
        configInt(QStringLiteral("validar_inscricao_estadual")) != 1) {
        return;
    }
    if (frame::ValidaInscricaoEstadual(textoEntidade(qryEntidade, "RG_INSCRICAO"),
                                       textoEntidade(qryEntidade, "UF")) == 1) {
        frame::erro(QStringLiteral("A Inscrição Estadual não é válida !"));
        frame::aborta();
    }
}

// True means the caller may go on, not that the document is valid: checks switched off, a row
// already marked temporary, a foreign party and an installation outside Brazil all pass. With
// temporary documents enabled, an invalid one is reported, marked and accepted.
bool TF_Entidade2_Detalhe::ValidaCPFCNPJ() {
    if (!(configInt(QStringLiteral("validar_cnpj_cpf")) == 1 &&
          qryEntidade.fieldByName(QStringLiteral("DOCUMENTO_TEMPORARIO")).asInteger() == 0 &&
          textoEntidade(qryEntidade, "TIPO_ENTIDADE") != QLatin1String("E") && brasil())) {
        return true;
    }
    const QString doc = textoEntidade(qryEntidade, "CPF_CNPJ");
    const bool temporario = configInt(QStringLiteral("UTILIZA_CONTROLE_CNPJ_TEMP")) == 1;
    // The row must be in edit mode before the mark is set, as the caller may arrive with a row
    // that is merely being browsed.
    const auto marcaTemporario = [this] {
        focaCampo(edtCPF_CNPJ);
        if (!qryEntidade.editing())
            qryEntidade.edit();
        poeEntidade(qryEntidade, "DOCUMENTO_TEMPORARIO", 1);
    };
    if (textoEntidade(qryEntidade, "TIPO_ENTIDADE") == QLatin1String("J")) {
        // The CNPJ is checked by a database function, whose answer N means invalid.
        plat::Query q;
        q.sql().setText(QStringLiteral("SELECT TALDA_MAT.CNPJ(:CNPJ) R FROM TALDA.DUAL"));
        q.paramByName(QStringLiteral("CNPJ")).setAsString(doc);
        q.open();
        // The all-nines number is refused whatever the function answers. The comparison includes
        // the punctuation, so it matches the masked form.
        if (q.field(0).asString() != QLatin1String("N") &&
            doc != QLatin1String("99.999.999/9999-99"))
            return true;
        frame::informa(QStringLiteral("CNPJ inválido! "));
        if (temporario) {
            marcaTemporario();
            return true;
        }
        return false;
    }
    TCheckCPF check;
    check.setCPF(doc);
    const QString digitos = frame::SomenteNumeros(doc);
    // Eleven equal digits satisfy the CPF check-digit arithmetic, so 111.111.111-11 needs this
    // separate test: it reduces to eleven digits, of which eleven equal the first. Testing the
    // size first also keeps digitos[0] from being read on an empty text.
    const bool repetido = digitos.size() == 11 && digitos.count(digitos[0]) == 11;
    if (check.valido() && !repetido)
        return true;
    frame::erro(QStringLiteral("CPF inválido !"));
    // Reached with good check digits but repeated digits: the row is marked temporary whatever the
    // setting, and this call still answers false.
    if (check.valido()) {
        marcaTemporario();
        return false;
    }
    if (temporario) {
        marcaTemporario();
        return true;
    }
    return false;
}

// True means no conflict was found or the test does not apply, as with a row not being edited, a
// foreign party or an installation outside Brazil.
bool TF_Entidade2_Detalhe::VerificaCPFCNPJDuplicado() {
    if (!qryEntidade.editing() || dbrgFormaJuridica->itemIndex() == 2 || !brasil())
        return true;
    // The editor may hold text not yet written to the row, so both are read; the row's value wins
    // and the editor's text stands in when it is empty.
    const QString doc = edtCPF_CNPJ->text().trimmed();
    const QString valor = textoEntidade(qryEntidade, "CPF_CNPJ");
    // Counting digits makes an editor showing nothing but mask punctuation count as empty.
    if (frame::SomenteNumeros(doc).isEmpty() && valor.isEmpty()) {
        plat::messageBox(QStringLiteral("O campo CPF/CNPJ não pode ser nulo."),
                         QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
        focaCampo(edtCPF_CNPJ);
        return false;
    }
    qryCPF_CNPJ.close();
    qryCPF_CNPJ.paramByName(QStringLiteral("CPF_CNPJ")).setAsString(valor.isEmpty() ? doc : valor);
    qryCPF_CNPJ.paramByName(QStringLiteral("OLD_ID_ENTIDADE"))
        .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    qryCPF_CNPJ.open();
    bool passa = true;
    if (!qryCPF_CNPJ.isEmpty()) {
        // Should several parties share the document, the message names the first row returned.
        const QString outra = QStringLiteral("\"%1\" (código %2)")
                                  .arg(textoEntidade(qryCPF_CNPJ, "NOME"),
                                       textoEntidade(qryCPF_CNPJ, "CODIGO_ENTIDADE"));
        plat::messageBox(QStringLiteral("A entidade %1 já possui o CPF/CNPJ \"%2\".")
                             .arg(outra, valor.isEmpty() ? doc : valor),
                         QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
        focaCampo(edtCPF_CNPJ);
        passa = false;
    }
    qryCPF_CNPJ.close();
    return passa;
}

// Modo 0 names the field in the length message and goes on to the repetition test; modo 1 uses a
// general text and makes that second test only with telemarketing on. Any tipo other than C or F
// is called Telefone.
void TF_Entidade2_Detalhe::ValidaTelefone(int modo, const QString& textoTel, QChar tipo) {
    const QString nome = tipo == QLatin1Char('C')   ? QStringLiteral("Celular")
                         : tipo == QLatin1Char('F') ? QStringLiteral("FAX")
                                                    : QStringLiteral("Telefone");
    // For the main telephone the focus moves only while telemarketing is off; fax and mobile take
    // it in either case.
    const auto foca = [&] {
        if (tipo == QLatin1Char('T')) {
            if (configInt(QStringLiteral("utiliza_telemarketing")) == 0)
                focaCampo(edtFone);
        } else {
            focaCampo(tipo == QLatin1Char('F') ? edtFax : edtCelular);
        }
    };
    // The length is that of the text as received, punctuation included. Passing it also guarantees
    // that textoTel[0] exists further down.
    if (textoTel.size() < 8) {
        frame::aviso(modo == 0
                         ? QStringLiteral("Campo ") + nome +
                               QStringLiteral(", obrigatório ter no mínimo 8 dígitos!")
                         : QStringLiteral("Campo Telefone, obrigatório ter no mínimo 8 dígitos!"));
        foca();
        frame::aborta();
    }
    if (modo == 1 && configInt(QStringLiteral("utiliza_telemarketing")) != 1)
        return;
    // Counts how often the first character occurs: 99999999 gives 8 and is refused, while 99999998
    // gives 7 and passes.
    if (textoTel.count(textoTel[0]) >= 8) {
        frame::aviso(QStringLiteral("Número de ") + nome + QStringLiteral(" Inválido!"));
        foca();
        frame::aborta();
    }
}

// Runs the checks in sequence and stops at the first failure, so the user sees one message at a
// time. Derived columns are filled along the way, and the steps that write elsewhere come after
// the checks, so a row refused here does not reach them.
void TF_Entidade2_Detalhe::qryEntidadeBeforePost() {
    const bool telemarketing = configInt(QStringLiteral("UTILIZA_TELEMARKETING")) == 1;
    // Shows the message, moves the focus and aborts when the condition holds; otherwise does
    // nothing.
    const auto exige = [&](bool falhou, const QString& msg, QWidget* campo) {
        if (!falhou)
            return;
        frame::erro(msg);
        focaCampo(campo);
        frame::aborta();
    };
    exige(configInt(QStringLiteral("OBRIGATORIEDADE_TELEFONE")) == 1 && !telemarketing &&
              textoEntidade(qryEntidade, "FONE").isEmpty(),
          QStringLiteral("É necessário informar o Telefone, por favor verifique! "), edtFone);
    // With telemarketing on, the numbers are not checked here; with it off, blank numbers are
    // skipped, since ValidaTelefone would refuse them as too short.
    if (!telemarketing) {
        if (!textoEntidade(qryEntidade, "FONE").isEmpty())
            ValidaTelefone(0, textoEntidade(qryEntidade, "FONE"), QLatin1Char('T'));
        if (!textoEntidade(qryEntidade, "FAX").isEmpty())
            ValidaTelefone(0, textoEntidade(qryEntidade, "FAX"), QLatin1Char('F'));
        if (!textoEntidade(qryEntidade, "CELULAR").isEmpty())
            ValidaTelefone(0, textoEntidade(qryEntidade, "CELULAR"), QLatin1Char('C'));
    }
    exige(textoEntidade(qryEntidade, "CEP").isEmpty(),
          QStringLiteral("O Campo CEP não pode ser nulo! "), edtCEP);
    // Dots and spaces are removed for counting only; the row keeps its address as typed. "R. A 1"
    // shrinks to "RA1", three characters, and is refused, while "Rua A" gives "RuaA", four, and
    // passes.
    endereco = frame::SubstituiTexto(frame::SubstituiTexto(textoEntidade(qryEntidade, "ENDERECO"),
                                                           QStringLiteral("."), QString()),
                                     QStringLiteral(" "), QString());
    exige(endereco.size() < 4,
          QStringLiteral("O campo endereço deve conter mais que três caracteres, diferentes de "
                         "pontos e espaços! "),
          edtEndereco);
    exige(textoEntidade(qryEntidade, "NUMERO").isEmpty(),
          QStringLiteral("O Campo Número não pode ser nulo! "), edtNumero);
    exige(textoEntidade(qryEntidade, "BAIRRO").isEmpty(),
          QStringLiteral("O Campo Bairro não pode ser nulo! "), edtBairro);
    exige(textoEntidade(qryEntidade, "CIDADE").isEmpty(),
          QStringLiteral("O Campo Cidade não pode ser nulo! "), edtCidade);
    if (textoEntidade(qryEntidade, "RG_INSCRICAO").isEmpty()) {
        plat::messageBox(QStringLiteral("O campo \"RG/Inscr. Est.\" não pode ser nulo."),
                         QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
        frame::aborta();
    }
    const QString tipo = textoEntidade(qryEntidade, "TIPO_ENTIDADE");
    // A foreign party whose document was cleared gets the entity code again, so the column is not
    // posted empty.
    if (tipo == QLatin1String("E") && textoEntidade(qryEntidade, "CPF_CNPJ").isEmpty())
        poeEntidade(qryEntidade, "CPF_CNPJ", textoEntidade(qryEntidade, "CODIGO_ENTIDADE"));
    if (!ValidaCPFCNPJ())
        frame::aborta();
    // Repeats the check of the field's exit for companies, because the state it depends on may
    // have changed since then.
    if (tipo == QLatin1String("J") && brasil() &&
        configInt(QStringLiteral("validar_inscricao_estadual")) == 1 &&
        frame::ValidaInscricaoEstadual(textoEntidade(qryEntidade, "RG_INSCRICAO"),
                                       textoEntidade(qryEntidade, "UF")) == 1) {
        frame::erro(QStringLiteral("A Inscrição Estadual não é válida !"));
        frame::aborta();
    }
    // With credit-limit approval on, the variable cidade must be filled as well, apart from the
    // CIDADE column checked above.
    if (configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) == 1 &&
        (cidade.isEmpty() || textoEntidade(qryEntidade, "UF").isEmpty())) {
        frame::erro(QStringLiteral("É necessário informar a Cidade !"));
        frame::aborta();
    }
    if (tipo != QLatin1String("E")) {
        // Cleared first, so a party that is not foreign keeps no country ID unless the company's
        // country is one of the two codes tested below.
        poeEntidade(qryEntidade, "ID_PAIS", plat::Value());
        const qint64 paisEmpresa =
            Q_ConfigTalda.fieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA")).asInteger();
        if (paisEmpresa == 55 || paisEmpresa == 5860) {
            poeEntidade(qryEntidade, "ID_PAIS",
                        frame::LookupValue(QStringLiteral("talda_fis.pais"),
                                           QStringLiteral("id_pais"), QStringLiteral("codigo_pais"),
                                           QString(), plat::Value(paisEmpresa)));
        }
    } else {
        // A foreign party takes the ID from its own country code; a null code gives a null ID
        // without a lookup.
        const plat::Value codigo = qryEntidade.fieldByName(QStringLiteral("CODIGO_PAIS")).value();
        poeEntidade(
            qryEntidade, "ID_PAIS",
            codigo.isNull()
                ? plat::Value()
                : frame::LookupValue(QStringLiteral("talda_fis.pais"), QStringLiteral("id_pais"),
                                     QStringLiteral("codigo_pais"), QString(), codigo));
    }
    // The RG number is required of persons in any country; blanks alone do not count as filled.
    if (tipo == QLatin1String("F") && textoEntidade(qryEntidade, "NUMERO_RG").trimmed().isEmpty()) {
        frame::erro(
            QStringLiteral("Para Pessoa Física, é necessário preencher o campo RG! Por favor, "
                           "verifique! "));
        frame::aborta();
    }
    if (!frame::ValidaEmail(textoEntidade(qryEntidade, "E_MAIL"))) {
        frame::erro(kEmailInvalidoEntidade);
        frame::aborta();
    }
    // Looks the document up in Q_Proprietario. A birth date becomes mandatory when a row is found
    // and the party is, or is being shown as, a third party.
    Q_Proprietario.close();
    Q_Proprietario.paramByName(QStringLiteral("cpf_cnpj"))
        .setAsString(textoEntidade(qryEntidade, "CPF_CNPJ"));
    Q_Proprietario.open();
    if (!Q_Proprietario.isEmpty() &&
        qryEntidade.fieldByName(QStringLiteral("DATA_NASCIMENTO")).isNull() &&
        (papelMarcado(teTerceiro) || rbTerceiro->checked())) {
        frame::erro(QStringLiteral("É Necessário Informar a Data de Nascimento! "));
        focaCampo(edtDataNascimento);
        frame::aborta();
    }
    const QString documento = textoEntidade(qryEntidade, "CPF_CNPJ");
    // Fires only when the document differs from the one last read or saved, and only if a handler
    // has been registered. The handler receives the old document first, then the new one.
    if (papelMarcado(tePecuarista) && documento != cpfCnpjLido_ && documentoPecuarista()) {
        // The farmer row's copy is written in the party's transaction.
        if (!frame::db().inTransaction())
            frame::db().startTransaction();
        documentoPecuarista()(cpfCnpjLido_, documento);
    }
    PostaEmailPendente();
    VerificaEmailFaturamento();
}

// Leaving the field of an unmodified row does nothing, so merely moving through the form triggers
// neither messages nor lookups.
void TF_Entidade2_Detalhe::edtCPF_CNPJExit() {
    if (!qryEntidade.active() || !qryEntidade.editing() || !qryEntidade.modified())
        return;
    const QString doc = textoEntidade(qryEntidade, "CPF_CNPJ");
    // A document without digits skips the validity and duplicate checks here; the post still
    // applies its own.
    if (!frame::SomenteNumeros(doc).isEmpty()) {
        if (!ValidaCPFCNPJ()) {
            focaCampo(edtCPF_CNPJ);
            frame::aborta();
        }
        cnpj = doc;
        if (brasil()) {
            qryCPF_CNPJ.close();
            qryCPF_CNPJ.paramByName(QStringLiteral("CPF_CNPJ")).setAsString(doc);
            qryCPF_CNPJ.paramByName(QStringLiteral("OLD_ID_ENTIDADE"))
                .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
            qryCPF_CNPJ.open();
            if (!qryCPF_CNPJ.isEmpty()) {
                // ATIVA must be read before the query is closed, since it decides which message is
                // shown afterwards.
                const bool inativa =
                    qryCPF_CNPJ.fieldByName(QStringLiteral("ATIVA")).asInteger() == 0;
                qryCPF_CNPJ.close();
                frame::erro(inativa
                                ? QStringLiteral("Este CNPJ/CPF já está cadastrado e a Entidade "
                                                 "encontra-se Inativa, por favor verifique! ")
                                : QStringLiteral("Este Documento já existe! "));
                focaCampo(edtCPF_CNPJ);
                frame::aborta();
            }
            qryCPF_CNPJ.close();
        }
    }
    // The registry is consulted for a new company only, and not again for the document whose
    // answer F_SEFAZ already holds. The comparison is by digits, so 12.345.678/0001-95 and
    // 12345678000195 match; with no answer held yet, the consultation goes ahead.
    if (qryEntidade.state() == plat::DataSet::State::Insert &&
        dbrgFormaJuridica->itemIndex() == 0 && !doc.isEmpty() && F_SEFAZ &&
        !mesmoDocumentoEntidade(F_SEFAZ->XMLCadastro.CNPJ, doc)) {
        // Zero stands for a party that has no client row.
        const double codigoCliente =
            qryCliente.isEmpty()
                ? 0
                : qryCliente.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
        ConsultarDadosSefaz(doc, textoEntidade(qryEntidade, "UF"), codigoCliente, 0, Cadastro);
    }
}

void TF_Entidade2_Detalhe::btnPesquisaCPF_CNPJClick() {
    QString titulo = QStringLiteral("CPF/CNPJ");
    // Outside Brazil the column heading follows the document name from the configuration; form 0
    // uses the company name and the other forms the person's.
    if (!brasil()) {
        const QString nome = textoEntidade(Q_ConfigTalda, dbrgFormaJuridica->itemIndex() == 0
                                                              ? "NOMENCLATURA_REGISTRO_EXTERIOR"
                                                              : "EXTERIOR_NOMENCLATURA_FISICA");
        if (!nome.isEmpty())
            titulo = nome;
    }
    // The saida callback runs the field's exit handler, so a document picked from the list meets
    // the same validity and duplicate checks as a typed one.
    frame::Pesquisa(
        qryEntidade,
        {.edit = edtCPF_CNPJ,
         .sql = QStringLiteral(
                    "SELECT /*PRG#4370*/ NOME \"Razão Social\", CPF_CNPJ \"%1\", CODIGO_ENTIDADE "
                    "\"Código\" FROM TALDA_VEN.ENTIDADE")
                    .arg(titulo),
         .resultado = 2,
         .dialogo = frame::PesquisaDialogo::Global2,
         .campo = QStringLiteral("CPF_CNPJ"),
         .saida = [this] { edtCPF_CNPJExit(); }});
}

}  // namespace registry

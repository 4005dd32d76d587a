#include "core/Error.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/DireitosFuncionario.h"
#include "roles/LinhaPessoa.h"
#include "roles/U_Entidade2_Terceiro.h"
#include "ui/Dialogs.h"

// What the third party's row receives when it is made (its codes and
// defaults), what the company and the reference bring, and the checks
// before its post, in the order they run: each refusal shows its message
// and leaves the row in edit as typed.

namespace roles {

namespace {

QString chaveRegistroTerceiro() {
    return frame::ConfigValue(QStringLiteral("CODIGO_RE_FUNCIONARIO"))
        .toString()
        .trimmed()
        .toUpper();
}

// The FPAS of the company's payroll parameter: code and description, both
// Null when the company has none.
}  // namespace

void TF_Entidade2_Terceiro::qryFuncionarioAfterInsert() {
    plat::DataSet& q = qryFuncionario;
    plat::Query& e = EntidadeAberta().qryEntidade;
    setCaption(QStringLiteral("Terceiro: ") + Campo(e, "CODIGO_ENTIDADE").asString() +
               QStringLiteral(" - ") + Campo(e, "NOME").asString());
    Campo(q, "ID_ENTIDADE").setValue(Campo(e, "ID_ENTIDADE").value());
    Campo(q, "SITUACAO").setValue(QStringLiteral("A"));
    // The rights and modes a person row carries are the employee's, all
    // off; the rest are the third party's own.
    PoePadroesPerfil(q);
    Campo(q, "TIPO").setValue(QStringLiteral("TR"));
    Campo(q, "SEXO").setValue(QStringLiteral("F"));
    Campo(q, "TIPO_DEFICIENCIA").clear();
    Campo(q, "TIPO_CONTA").setValue(QStringLiteral("S"));
    for (const char* c : {"CASADO_BRASILEIRO", "DEFICIENTE_FISICO", "RECEBE_HORA_EXTRA",
                          "RECEBE_ADIANTAMENTO_SALARIAL", "CONTRIBUI_SINDICAL"})
        Campo(q, c).setValue(0);
    for (const char* c : {"CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "E_MAIL", "FONE"})
        Campo(q, c).setValue(Campo(e, c).value());
    Campo(q, "NASCIMENTO_ENTIDADE").setValue(Campo(e, "DATA_NASCIMENTO").value());
    codigosNovaLinha();
}

// The party's first person row bears the party's id; later rows, of either
// type, draw from the party sequence so that no two rows share a code.
void TF_Entidade2_Terceiro::codigosNovaLinha() {
    plat::DataSet& q = qryFuncionario;
    const qint64 codigo = CodigoNovaPessoa(Campo(q, "ID_ENTIDADE").value());
    Campo(q, "CODIGO_FUNCIONARIO").setValue(plat::Value(codigo));
    const QString chave = chaveRegistroTerceiro();
    const qint64 re = chave == QLatin1String("E") ? codigo
                      : chave == QLatin1String("R")
                          ? proximoRegistro(plat::Value())
                          : frame::NextSequenceValue(QStringLiteral("TALDA_RH.SQ_CODIGO_RE"));
    Campo(q, "CODIGO_RE").setValue(plat::Value(re));
}

// The highest registration number + 1, of the company or, with none, of
// every row.
qint64 TF_Entidade2_Terceiro::proximoRegistro(const plat::Value& empresa) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT COALESCE(MAX(CODIGO_RE) + 1, 1) FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE CAST(:CODIGO_EMPRESA AS numeric) IS NULL\n"
                       "    OR CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q.open();
    return q.field(0).asInteger();
}

void TF_Entidade2_Terceiro::dbeEmpresaExit() {
    plat::DataSet& f = qryFuncionario;
    if (!f.editing() || SemTextoPessoa(Campo(f, "CODIGO_EMPRESA")))
        return;
    const plat::Value empresa = Campo(f, "CODIGO_EMPRESA").value();
    Campo(f, "RAZAO_SOCIAL_EMPRESA")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                     QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_EMPRESA"), {}, empresa));
    if (frame::ConfigValue(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")).toInt() == 1) {
        const auto fpas = FpasDaEmpresa(empresa);
        Campo(f, "CODIGO_FPAS").setValue(fpas.first);
        Campo(f, "DESCRICAO_FPAS").setValue(fpas.second);
    }
    const bool outraEmpresa =
        f.state() == plat::DataSet::State::Insert ||
        Campo(f, "CODIGO_EMPRESA").oldValue().toString() != empresa.toString();
    if (outraEmpresa && chaveRegistroTerceiro() == QLatin1String("R"))
        Campo(f, "CODIGO_RE").setValue(plat::Value(proximoRegistro(empresa)));
}

// A row shown without FPAS takes its company's, whatever the settings.
void TF_Entidade2_Terceiro::poeFpasDaEmpresa() {
    plat::DataSet& f = qryFuncionario;
    if (!f.active() || (f.isEmpty() && !f.editing()) || !Campo(f, "CODIGO_FPAS").isNull())
        return;
    const auto fpas = FpasDaEmpresa(Campo(f, "CODIGO_EMPRESA").value());
    if (fpas.first.isNull())
        return;
    if (!f.editing())
        f.edit();
    Campo(f, "CODIGO_FPAS").setValue(fpas.first);
    Campo(f, "DESCRICAO_FPAS").setValue(fpas.second);
}

// The smallest positive reference not in use, walking the stored ones up
// from 1; the check before post tests it again.
void TF_Entidade2_Terceiro::sbReferenciaClick() {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT REFERENCIA_NUMERICA FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE REFERENCIA_NUMERICA IS NOT NULL ORDER BY REFERENCIA_NUMERICA"));
    q.open();
    qint64 candidato = 1;
    for (q.first(); !q.eof() && q.field(0).asInteger() == candidato; q.next())
        ++candidato;
    poeEmEdicao();
    Campo(qryFuncionario, "REFERENCIA_NUMERICA").setValue(plat::Value(candidato));
    if (dbeReferencia->isVisible())
        dbeReferencia->setFocus();
}

// ---------------------------------------------------------------- before post

void TF_Entidade2_Terceiro::qryFuncionarioBeforePost() {
    plat::DataSet& f = qryFuncionario;
    if (f.state() == plat::DataSet::State::Insert)
        checaEmpresaRepetida();
    checaReferenciaNumerica();
    checaMotorista();
    resolveCodigos();
    // A right whose governing right is off is stored off.
    static const struct {
        const char* governa;
        const char* governado;
    } coerentes[] = {{"PERMITE_ESTORNAR_PRODUCAO", "ESTORNAR_PRODUCAO_LEITOR"},
                     {"PERMITE_ESTORNAR_PRODUCAO", "ESTORNAR_PRODUCAO_MANUAL"},
                     {"PERMITE_EXCLUIR_DISTRIB_FIN", "ALTERAR_DISTRIBUICAO"},
                     {"PESO_MANUAL", "OBRIGA_NUMERO_CAIXA_RECEPCAO"},
                     {"PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE"}};
    for (const auto& c : coerentes) {
        if (Campo(f, c.governa).asInteger() == 0)
            Campo(f, c.governado).setValue(0);
    }
    if (Campo(f, "DEFICIENTE_FISICO").asInteger() == 0) {
        Campo(f, "TIPO_DEFICIENCIA").clear();
    } else if (SemTextoPessoa(Campo(f, "TIPO_DEFICIENCIA"))) {
        frame::informa(QStringLiteral("Informar o Tipo da Deficiência !"));
        if (cbxTipoDeficiencia->isVisible())
            cbxTipoDeficiencia->setFocus();
        frame::aborta();
    }
    checaPis();
    if (Campo(f, "CANCELAR_ORDEM_COMPRA_GADO").isNull())
        Campo(f, "CANCELAR_ORDEM_COMPRA_GADO").setValue(0);
    checaNomeMae();
    checaSeguradora();
}

// One active person row per party and company: a third party is refused
// where the party is an employee not dismissed.
void TF_Entidade2_Terceiro::checaEmpresaRepetida() {
    plat::DataSet& f = qryFuncionario;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT 1 FROM TALDA_RH.FUNCIONARIO WHERE ID_ENTIDADE = CAST(:ID_ENTIDADE AS numeric)\n"
        "   AND CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
        "   AND COALESCE(TIPO, ' ') <> 'TR' AND COALESCE(SITUACAO, ' ') <> 'D'"));
    for (const char* c : {"ID_ENTIDADE", "CODIGO_EMPRESA"})
        q.paramByName(QString::fromLatin1(c)).setValue(Campo(f, c).value());
    q.open();
    if (q.isEmpty())
        return;
    frame::informa(QStringLiteral("O Funcionário: ") + Campo(f, "CODIGO_FUNCIONARIO").asString() +
                   QStringLiteral(" - ") + Campo(f, "NOME").asString() +
                   QStringLiteral(" já cadastrado para empresa ") +
                   Campo(f, "CODIGO_EMPRESA").asString() + QStringLiteral(" - ") +
                   Campo(f, "RAZAO_SOCIAL_EMPRESA").asString() + QStringLiteral("!"));
    PageControl3->setActivePage(tsDadosPessoais);
    if (dbeEmpresa->isEnabled() && dbeEmpresa->isVisible())
        dbeEmpresa->setFocus();
    frame::aborta();
}

void TF_Entidade2_Terceiro::checaReferenciaNumerica() {
    plat::DataSet& f = qryFuncionario;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT CODIGO_FUNCIONARIO, NOME FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE REFERENCIA_NUMERICA = CAST(:REFERENCIA AS numeric)\n"
                       "   AND ID_ENTIDADE IS DISTINCT FROM CAST(:ID_ENTIDADE AS numeric)\n"
                       " ORDER BY CODIGO_FUNCIONARIO LIMIT 1"));
    const plat::Field& ref = Campo(f, "REFERENCIA_NUMERICA");
    q.paramByName(QStringLiteral("REFERENCIA"))
        .setValue(SemTextoPessoa(ref) ? plat::Value(0) : ref.value());
    q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(Campo(f, "ID_ENTIDADE").value());
    q.open();
    if (q.isEmpty())
        return;
    frame::informa(QStringLiteral("A Referência Numérica ") + ref.asString() +
                   QStringLiteral(" ,  já está cadastrada para o funcionário: ") +
                   q.field(0).asString() + QStringLiteral(" - ") + q.field(1).asString() +
                   QStringLiteral("!"));
    PageControl3->setActivePage(tsDadosPessoais);
    if (dbeReferencia->isVisible())
        dbeReferencia->setFocus();
    frame::aborta();
}

// A driver's address and licence, while the commercial parameter asks for
// them.
void TF_Entidade2_Terceiro::checaMotorista() {
    plat::DataSet& f = qryFuncionario;
    const QString motorista =
        frame::ConfigValue(QStringLiteral("CODIGO_FUNCAO_MOTORISTA")).toString().trimmed();
    const QString funcao = Campo(f, "CODIGO_FUNCAO").asString().trimmed();
    if (motorista != funcao)
        return;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT COALESCE(OBRIGATORIO_MOTORISTA_CTE, 0) FROM TALDA_VEN.PARAMETROS\n"
                       " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(frame::CurrentCompany());
    q.open();
    if (q.isEmpty() || q.field(0).asInteger() != 1)
        return;
    for (const auto& [campo, nome] : {std::pair{"ENDERECO", "Endereço"}, std::pair{"CNH", "CNH"}}) {
        if (SemTextoPessoa(Campo(f, campo))) {
            frame::informa(QStringLiteral("É obrigatório informar ") + QString::fromUtf8(nome) +
                           QStringLiteral(" quando parâmetro Comercial obriga validar os dados "
                                          "do motorista!"));
            frame::aborta();
        }
    }
}

// The codes the screen shows are stored by their ids; an empty or unknown
// code stores none.
void TF_Entidade2_Terceiro::resolveCodigos() {
    ResolveCodigosPessoa(qryFuncionario);
}

namespace {

// A PIS of only spaces is not tested.
bool pisInvalidoTerceiro(const QString& digitado) {
    const QString pis = digitado.trimmed();
    if (pis.isEmpty())
        return false;
    plat::Query q;
    q.sql().setText(QStringLiteral("SELECT TALDA.VALIDA_PIS(:PIS) \"RESULT\" FROM DUAL"));
    q.paramByName(QStringLiteral("PIS")).setAsString(pis);
    q.open();
    return q.field(0).asInteger() == 0;
}

}  // namespace

void TF_Entidade2_Terceiro::checaPis() {
    if (!pisInvalidoTerceiro(Campo(qryFuncionario, "NUMERO_PIS").asString()))
        return;
    frame::erro(QStringLiteral("Número do PIS/PASEP Inválido!"));
    frame::aborta();
}

// An invalid number is told and kept: the clerk may be typing it still.
void TF_Entidade2_Terceiro::dbePISExit() {
    if (!pisInvalidoTerceiro(dbePIS->text()))
        return;
    frame::erro(QStringLiteral("Número do PIS/PASEP Inválido!"));
    dbePIS->setFocus();
}

void TF_Entidade2_Terceiro::checaNomeMae() {
    plat::DataSet& f = qryFuncionario;
    if (!SemTextoPessoa(Campo(f, "NOME_MAE")))
        return;
    plat::Query& dono = EntidadeAberta().Q_Proprietario;
    dono.close();
    dono.paramByName(QStringLiteral("CPF_CNPJ"))
        .setValue(Campo(EntidadeAberta().qryEntidade, "CPF_CNPJ").value());
    dono.open();
    if (dono.isEmpty())
        return;
    frame::erro(QStringLiteral("É Necessário Informar o Nome da Mãe!"));
    frame::aborta();
}

void TF_Entidade2_Terceiro::checaSeguradora() {
    const plat::Field& s = Campo(qryFuncionario, "ID_SEGURADORA");
    if (SemTextoPessoa(s))
        return;
    if (frame::LookupValue(QStringLiteral("TALDA_FIS.SEGURADORA"), QStringLiteral("ID_SEGURADORA"),
                           QStringLiteral("ID_SEGURADORA"), {}, s.value())
            .isNull()) {
        frame::erro(QStringLiteral("ATENÇÃO! Seguradora não localizada. Por favor verifique."));
        frame::aborta();
    }
}

}  // namespace roles

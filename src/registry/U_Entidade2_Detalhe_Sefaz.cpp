/*
 * Consults the SEFAZ registration of a document number for the entity detail and uses the answer
 * in one of three ways: to fill the entity being registered, to log the check of an existing
 * client and block it if need be, or to offer an update of the filled-in fields. The argument tipo
 * picks the way. The reply is not returned but left in F_SEFAZ->XMLCadastro, which the field
 * updates, the stored occurrence and the block decision all read, so they have to run after the
 * consultation and before another one replaces it.
 */
#include "registry/U_Entidade2_Detalhe.h"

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

// The entity detail's taxpayer registry consultation.

namespace registry {

using namespace entidade_interno;

// ---------------------------------------------------------------- taxpayer registry

void TF_Entidade2_Detalhe::InsereOcorrenciaSefaz(double codigoCliente, const QString& CNPJ) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE,\n"
        "  DATA, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO,\n"
        "  ARQUIVO)\n"
        "VALUES (NEXTVAL('TALDA_FIN.SQ_OCORRENCIA_CLIENTE'), :CODIGO_CLIENTE, SYSDATE(), 'Z', 0,\n"
        "  'Consulta Automática Sefaz', SYSDATE(), SESSION_USER, :NOME_ARQUIVO, :ARQUIVO)"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente);
    // Joins the document as received with the date of this machine's clock: 12345678000199 on 5
    // March 2024 gives 1234567800019905032024.xml. DATA and DATA_CRIACAO come from the database's
    // SYSDATE() instead.
    q.paramByName(QStringLiteral("NOME_ARQUIVO"))
        .setAsString(CNPJ + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                     QStringLiteral(".xml"));
    // The XML is taken from the shared reply, not from an argument, so that reply must still be
    // the one for this CNPJ.
    q.paramByName(QStringLiteral("ARQUIVO")).setAsMemo(F_SEFAZ->XMLCadastro.XML);
    q.execSql();
}

// Adds one row to the block history. It does not look for an earlier block, so each call adds
// another row.
void TF_Entidade2_Detalhe::BloqueiaClienteSefaz(double codigoCliente) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, "
        "TIPO,\n"
        "  CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)\n"
        "VALUES (NEXTVAL('TALDA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE'), SYSDATE(),\n"
        "  'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CODIGO_CLIENTE, SESSION_USER, 7)"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente);
    q.execSql();
}

void TF_Entidade2_Detalhe::ConsultarDadosSefaz(const QString& CNPJ, const QString& UF,
                                               double codigoEmpresa, double codigoCliente,
                                               TTipoConsulta tipo) {
    // A reference, not a copy: the consultations below change this object and the branches read
    // their result through it. The lambda captures it the same way, so it has to be called after
    // the consultation.
    TXMLCadastro& x = F_SEFAZ->XMLCadastro;
    // Gives 1 when the regime contains SIMPLES in any letter case and the status is not "0".
    // "Simples Nacional" with status "1" gives 1, the same regime with status "0" gives 0, and
    // "Normal" gives 0.
    const auto simples = [&] {
        return x.RegimeApuracao.toUpper().contains(QStringLiteral("SIMPLES")) &&
                       x.SituacaoCadastro != QLatin1String("0")
                   ? 1
                   : 0;
    };
    switch (tipo) {
        case Cadastro: {
            const int r = F_SEFAZ->ConsultaNovoCNPJ(CNPJ, codigoEmpresa);
            // Result 3 fills the record just as 0 and 1 do and differs only in the CEP warning
            // further down. Other results leave the entity's fields as they were.
            if (r == 0 || r == 1 || r == 3) {
                if (!qryEntidade.editing())
                    qryEntidade.edit();
                // The values are handed over without a question and even when empty, unlike in the
                // partial update, which skips empty ones.
                poeEntidade(qryEntidade, "NOME", x.Nome);
                poeEntidade(qryEntidade, "FANTASIA", x.Fantasia);
                poeEntidade(qryEntidade, "RG_INSCRICAO", x.IE);
                poeEntidade(qryEntidade, "ENDERECO", x.Endereco);
                poeEntidade(qryEntidade, "NUMERO", x.Numero);
                poeEntidade(qryEntidade, "BAIRRO", x.Bairro);
                poeEntidade(qryEntidade, "CIDADE", x.Cidade);
                poeEntidade(qryEntidade, "CEP", x.CEP);
                poeEntidade(qryEntidade, "UF", x.UF);
                poeEntidade(qryEntidade, "CODIGO_CNAE", x.CNAE);
                poeEntidade(qryEntidade, "SIMPLES_NACIONAL", simples());
                // The record now holds the data of this document, so the number and the legal form
                // are locked; changing them would separate the two.
                edtCPF_CNPJ->setReadOnly(true);
                dbrgFormaJuridica->setEnabled(false);
                if (r == 3) {
                    frame::aviso(QStringLiteral(
                        "A consulta de dados no WebService retornou um CEP inválido! "
                        "Será necessário corrigir essa informação."));
                    if (edtCEP->isEnabled()) {
                        focaCampo(edtCEP);
                        edtCEP->selectAll();
                    }
                }
            } else {
                // Undoes the lock a former successful consultation may have set, so that the
                // number can be corrected and tried again.
                edtCPF_CNPJ->setReadOnly(false);
                edtCPF_CNPJ->setEnabled(true);
                dbrgFormaJuridica->setEnabled(true);
            }
            break;
        }
        case Consulta: {
            // When the shared reply is already about this document, it is reused and counts as
            // result 0, which saves a second consultation.
            const int r = !mesmoDocumentoEntidade(x.CNPJ, CNPJ)
                              ? F_SEFAZ->ConsultaCNPJ(CNPJ, UF, codigoEmpresa)
                              : 0;
            if (r == 0 || r == 1) {
                InsereOcorrenciaSefaz(codigoCliente, CNPJ);
                // The occurrence is logged whatever the status is; the block follows for any
                // status text other than "1", an empty one included.
                if (x.SituacaoCadastro != QLatin1String("1"))
                    BloqueiaClienteSefaz(codigoCliente);
                // Forgets whose reply this is, so the next check of the same document consults
                // again instead of reusing it.
                x.CNPJ.clear();
            }
            break;
        }
        case Pesquisa:
            break;
        case ConsultaParcial: {
            const int r = F_SEFAZ->ConsultaCNPJ(CNPJ, UF, codigoEmpresa);
            // Leaves before edit() is called, so a failed consultation does not change the state
            // of the record.
            if (r != 0 && r != 1)
                break;
            if (!qryEntidade.editing())
                qryEntidade.edit();
            // These two are set before the question below and stay in the record even if the user
            // answers no.
            poeEntidade(qryEntidade, "CODIGO_CNAE", x.CNAE);
            poeEntidade(qryEntidade, "SIMPLES_NACIONAL", simples());
            // Pairs each column with a pointer into the shared reply. The labels in rotulos are
            // matched by position, so both arrays need the same order and length.
            const std::pair<const char*, const QString*> campos[] = {
                {"NOME", &x.Nome},       {"FANTASIA", &x.Fantasia},
                {"RG_INSCRICAO", &x.IE}, {"ENDERECO", &x.Endereco},
                {"NUMERO", &x.Numero},   {"BAIRRO", &x.Bairro},
                {"CIDADE", &x.Cidade},   {"UF", &x.UF},
                {"CEP", &x.CEP}};
            const char* const rotulos[] = {
                "Nome: ",   "Fantasia: ", "I.E.: ", "Endereço: ", "Número: ",
                "Bairro: ", "Cidade: ",   "UF: ",   "CEP: "};
            QString lista;
            for (size_t i = 0; i < std::size(campos); ++i) {
                // Empty values are neither shown nor written later. With just Nome "ANA" and UF
                // "SP" filled, the text becomes "\rNome: ANA\rUF: SP".
                if (!campos[i].second->isEmpty())
                    lista +=
                        QStringLiteral("\r") + QString::fromUtf8(rotulos[i]) + *campos[i].second;
            }
            // An empty list ends the test at once, so no question appears when there is nothing to
            // update.
            if (lista.isEmpty() ||
                plat::messageDlg(QStringLiteral("Atualizar Dados?") + lista,
                                 plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
                break;
            }
            for (const auto& c : campos) {
                if (!c.second->isEmpty())
                    poeEntidade(qryEntidade, c.first, *c.second);
            }
            break;
        }
    }
}

void TF_Entidade2_Detalhe::SpeedButton1Click() {
    // Pending changes are saved first and the record is reopened, so what the consultation brings
    // is a separate edit, which this method leaves unposted.
    if (qryEntidade.editing())
        qryEntidade.post();
    qryEntidade.edit();
    pnlConsultaSefaz->move(0, 276);
    pnlConsultaSefaz->setVisible(true);
    pnlConsultaSefaz->raise();
    // Shared by the normal and the failing path. The notice appears only when the CNAE is blank
    // both in the edit box and in the record.
    const auto fim = [this] {
        pnlConsultaSefaz->setVisible(false);
        pnlConsultaSefaz->lower();
        if (edtCNAE->text().trimmed().isEmpty() &&
            textoEntidade(qryEntidade, "CODIGO_CNAE").isEmpty())
            frame::informa(
                QStringLiteral("A consulta não retonou os dados, favor inserir manualmente!"));
    };
    try {
        // The client code 0 is harmless here because the partial update does not read it.
        ConsultarDadosSefaz(textoEntidade(qryEntidade, "CPF_CNPJ"),
                            textoEntidade(qryEntidade, "UF"), 1, 0, ConsultaParcial);
    } catch (...) {
        // Hides the panel before the exception goes on to the caller; otherwise it would stay over
        // the form.
        fim();
        throw;
    }
    fim();
}

}  // namespace registry

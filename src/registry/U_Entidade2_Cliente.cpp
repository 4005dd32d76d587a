#include "registry/U_Entidade2_Cliente.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/U_CEP.h"
#include "registry/U_Entidade2ClienteContaCategoria.h"
#include "registry/U_Entidade2_ClienteCateg.h"
#include "registry/U_Entidade2_ClienteLinha.h"
#include "registry/U_Entidade2_Cliente_Agente.h"
#include "registry/U_Entidade2_Cliente_Anexo.h"
#include "registry/U_Entidade2_Cliente_CND.h"
#include "registry/U_Entidade2_Cliente_Comercial.h"
#include "registry/U_Entidade2_Cliente_Contabilidade.h"
#include "registry/U_Entidade2_Cliente_Dependente.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "registry/U_Entidade2_Cliente_Documento_Credito.h"
#include "registry/U_Entidade2_Cliente_ECF.h"
#include "registry/U_Entidade2_Cliente_Grupo.h"
#include "registry/U_Entidade2_Cliente_Informacao.h"
#include "registry/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_Entidade2_Cliente_Local_Entrega.h"
#include "registry/U_Entidade2_Cliente_ParametroConta.h"
#include "registry/U_Entidade2_Cliente_Preferencias.h"
#include "registry/U_Entidade2_Cliente_Proprietario.h"
#include "registry/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_PropriedadeRuralDetalhe.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

namespace registry {

TF_Entidade2_Cliente* F_Entidade2_Cliente = nullptr;

namespace {

const QString kClienteAindaNao =
    QStringLiteral("Esta ação ainda não está disponível nesta versão.");
const QColor kClienteJanela(Qt::white);
const QColor kClienteMenu(0xF0, 0xF0, 0xF0);
const QColor kClienteBotao(0xF0, 0xF0, 0xF0);

// The 114 columns the insert writes, in its order.
const QStringList kColunasInsertCliente = {"CODIGO_CLIENTE",
                                           "ID_ENTIDADE",
                                           "TIPO_PESSOA",
                                           "RAZAO_SOCIAL",
                                           "NOME_FANTAZIA",
                                           "ENDERECO",
                                           "NUMERO",
                                           "BAIRRO",
                                           "CEP",
                                           "CIDADE",
                                           "UF",
                                           "CAIXA_POSTAL",
                                           "FONE",
                                           "FAX",
                                           "E_MAIL",
                                           "CGC",
                                           "INSCRICAO_ESTADUAL",
                                           "CONTATO",
                                           "CARGO_CONTATO",
                                           "PONTO_REFERENCIA",
                                           "LATITUDE",
                                           "LONGITUDE",
                                           "CEP_COBRANCA",
                                           "ENDERECO_COBRANCA",
                                           "NUMERO_COBRANCA",
                                           "BAIRRO_COBRANCA",
                                           "CIDADE_COBRANCA",
                                           "CAIXA_POSTAL_COBRANCA",
                                           "FONE_COBRANCA",
                                           "FAX_COBRANCA",
                                           "E_MAIL_COBRANCA",
                                           "CNPJ_COBRANCA",
                                           "UF_COBRANCA",
                                           "LATITUDE_COBRANCA",
                                           "LONGITUDE_COBRANCA",
                                           "CODIGO_CIDADE",
                                           "CODIGO_CIDADE_COBRANCA",
                                           "HORARIO_ENTREGA",
                                           "SEQUENCIAL_REGIAO_VENDA",
                                           "SEQUENCIAL_SITUACAO_CLIENTE",
                                           "ID_SETOR_ENTREGA",
                                           "ID_TIPO_CADASTRO",
                                           "ID_CIDADE_REGIAO",
                                           "SUFRAMA",
                                           "DATA_VALIDADE_SUFRAMA",
                                           "SEQUENCIA_ENTREGA",
                                           "INSCRICAO_MUNICIPAL",
                                           "CODIGO_EAN",
                                           "CGC_MATRIZ",
                                           "ORGAO_PUBLICO",
                                           "CODIGO_CONTA_CONTABIL",
                                           "SEQUENCIAL_TIPO_CLIENTE",
                                           "ID_CLIENTE_TAMANHO",
                                           "ID_TIPO_ATENDIMENTO",
                                           "ID_CLIENTE_METRAGEM",
                                           "ID_CLIENTE_FUNCIONARIOS",
                                           "ID_PUBLICO_VENDAS",
                                           "ID_CANAL_VENDAS",
                                           "ID_CLIENTE_NIVEIS",
                                           "BANDEJADO",
                                           "SEQUENCIAL_TABELA_PRECO",
                                           "ID_TIPO_TABELA",
                                           "ID_TIPO_FATURAMENTO",
                                           "ID_ARQUIVO_FATURAMENTO",
                                           "LAYOUT_ETQ_CLIENTE_EXPEDICAO",
                                           "ID_LAYOUT_ARQUIVO_EXP_REC",
                                           "HORARIO_RECEBIMENTO",
                                           "INCLUIR_TAXA_ADICIONAL",
                                           "PERMITIR_DESCONTO_ESPECIAL",
                                           "REGIME_RICMS_DECRETO_49113",
                                           "INCLUIR_TELEMARKETING",
                                           "UTILIZA_PARAMETRO_EXPORTACAO",
                                           "ISENTA_PEPS",
                                           "CONSUMIDOR_FINAL",
                                           "ISENTO_SUBSTITUICAO_TRIBUTARIA",
                                           "EXIGE_INF_PEDIDO_COMPRA_XML",
                                           "PERMITE_EXPEDIR_PROD_VENCIDO",
                                           "CALCULA_ICMSST_ANTECIPADO",
                                           "MOTIVO_ICMSST_ANTECIPADO",
                                           "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
                                           "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL",
                                           "IMPRIMIR_PESO_PADRAO_DANFE",
                                           "UTILIZA_DIAS_FIXOS_VENCIMENTO",
                                           "TIPO_DIAS_PERMITIDOS",
                                           "DIAS_VENCIMENTO_PERMITIDOS",
                                           "DIAS_SEMANA_PERMITIDOS",
                                           "COBRAR_FRETE_VENDA",
                                           "CODIGO_MODALIDADE_FRETE",
                                           "BENEFICIO_PIS_COFINS",
                                           "OBS_PIS_COFINS_BENEFICIO",
                                           "ALIQUOTA_PIS",
                                           "ALIQUOTA_COFINS",
                                           "DESCONTO_VENDA_ECF",
                                           "EXPORTAR_MODULO_PDV",
                                           "OBSERVACAO",
                                           "ESPECIE_PAGAMENTO",
                                           "TIPO_TROCA",
                                           "QUEBRA_NOTA_ITENS",
                                           "QUEBRA_NOTA_LINHA",
                                           "TOTAL_ITENS_QUEBRA",
                                           "BLOQUEIO_AUTOMATICO",
                                           "QUANTIDADE_DIAS_BLOQUEIO",
                                           "SEQUENCIAL_MODELO_ROTULO",
                                           "LIMITE_DATA_PRODUCAO",
                                           "PERCENTUAL_MORA_DIARIA",
                                           "ORIGEM",
                                           "COMPRA_SEG_HORARIO",
                                           "COMPRA_TER_HORARIO",
                                           "COMPRA_QUA_HORARIO",
                                           "COMPRA_QUI_HORARIO",
                                           "COMPRA_SEX_HORARIO",
                                           "COMPRA_SAB_HORARIO",
                                           "STATUS_COMPRA",
                                           "LIMITE_CREDITO_SOLICITADO"};

// Written at insert only.
const QStringList kSoInsertCliente = {
    "CODIGO_CLIENTE",     "ID_ENTIDADE",        "COMPRA_SEG_HORARIO",
    "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO", "COMPRA_QUI_HORARIO",
    "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO", "LIMITE_CREDITO_SOLICITADO",
    "STATUS_COMPRA"};

QString insertCliente() {
    QStringList valores;
    for (const QString& c : kColunasInsertCliente) {
        if (c == QLatin1String("INSCRICAO_ESTADUAL"))
            valores << QStringLiteral("COALESCE(CAST(:INSCRICAO_ESTADUAL AS varchar), '0')");
        else if (c == QLatin1String("IMPRIMIR_PESO_PADRAO_DANFE"))
            valores << QStringLiteral("COALESCE(CAST(:IMPRIMIR_PESO_PADRAO_DANFE AS numeric), 0)");
        else
            valores << QLatin1Char(':') + c;
    }
    return QStringLiteral("INSERT /*PRG#4358*/ INTO TALDA_FIN.CLIENTE\n  (") +
           kColunasInsertCliente.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES (") +
           valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString modifyCliente() {
    QStringList sets;
    for (const QString& c : kColunasInsertCliente) {
        if (kSoInsertCliente.contains(c) || c == QLatin1String("INSCRICAO_ESTADUAL"))
            continue;
        if (c == QLatin1String("IMPRIMIR_PESO_PADRAO_DANFE"))
            sets << c + QStringLiteral(
                            " = COALESCE(CAST(:IMPRIMIR_PESO_PADRAO_DANFE AS numeric), 0)");
        else
            sets << c + QStringLiteral(" = :") + c;
    }
    sets << QStringLiteral("FORMA_ANALISE_CREDITO = :FORMA_ANALISE_CREDITO");
    return QStringLiteral("UPDATE /*PRG#4358*/ TALDA_FIN.CLIENTE SET\n  ") +
           sets.join(QStringLiteral(",\n  ")) +
           QStringLiteral("\nWHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
}

const QString kSqlCliente = QStringLiteral(
    "SELECT /*PRG#4358*/ V.*, CC.CONTA, CC.DESCRICAO AS DESCRICAO_CONTA,\n"
    "       TC.CODIGO AS CODIGO_TIPO_CADASTRO, TC.DESCRICAO AS DESCRICAO_TIPO_CADASTRO,\n"
    "       TF.DESCRICAO AS DESCRICAO_TIPO_FATURAMENTO,\n"
    "       TP.DESCRICAO AS DESCRICAO_TABELA_PRECO, TP.NUMERO_TABELA,\n"
    "       AF.DESCRICAO AS DESCRICAO_ARQUIVO_FATURAMENTO,\n"
    "       LE.DESCRICAO AS LAYOUT_ETQ_CLIENTE_DESCRICAO,\n"
    "       TA.DESCRICAO AS DESC_FORMA_ANALISE_CREDITO,\n"
    "       LA.DESCRICAO AS DESCRICAO_LAYOUT,\n"
    "       CTA.DESCRICAO AS DESCRICAO_CLIENTE_TAMANHO,\n"
    "       ATD.DESCRICAO AS DESCRICAO_TIPO_ATENDIMENTO,\n"
    "       MET.DESCRICAO AS DESCRICAO_CLIENTE_METRAGEM,\n"
    "       FUN.DESCRICAO AS DESCRICAO_CLIENTE_FUNCIONARIO,\n"
    "       PUB.DESCRICAO AS DESCRICAO_PUBLICO_VENDAS,\n"
    "       CAN.DESCRICAO AS DESCRICAO_CANAL_VENDAS, NIV.DESCRICAO AS NIVEL,\n"
    "       LS.VALOR_SOLICITADO, LS.SITUACAO,\n"
    "       CASE LS.SITUACAO WHEN 'A' THEN 'Aprovado' WHEN 'P' THEN 'Pendente'\n"
    "            WHEN 'E' THEN 'Em Avaliação' WHEN 'C' THEN 'Recusada' END AS INFO_SITUACAO,\n"
    "       CASE WHEN V.LIMITE_CREDITO > 0 THEN V.LIMITE_CREDITO\n"
    "            WHEN NVL(V.LIMITE_CREDITO, 0) = 0 THEN LS.VALOR_SOLICITADO\n"
    "            ELSE NVL(LS.VALOR_SOLICITADO, 0) END AS LIMITE_CREDITO_AJUSTADO\n"
    "  FROM TALDA_FIN.V_CLIENTE V\n"
    "  JOIN TALDA_FIN.CLIENTE C ON C.ID_ENTIDADE = V.ID_ENTIDADE\n"
    "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = "
    "C.CODIGO_CONTA_CONTABIL\n"
    "  LEFT JOIN TALDA_FIN.TIPO_CADASTRO TC ON TC.ID_TIPO_CADASTRO = C.ID_TIPO_CADASTRO\n"
    "  LEFT JOIN TALDA_VEN.TIPO_FATURAMENTO TF ON TF.ID_TIPO_FATURAMENTO = C.ID_TIPO_FATURAMENTO\n"
    "  LEFT JOIN TALDA_VEN.TABELA_PRECO TP\n"
    "         ON TP.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
    "  LEFT JOIN TALDA_VEN.ARQUIVO_FATURAMENTO AF\n"
    "         ON AF.ID_ARQUIVO_FATURAMENTO = C.ID_ARQUIVO_FATURAMENTO\n"
    "  LEFT JOIN TALDA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = C.LAYOUT_ETQ_CLIENTE_EXPEDICAO\n"
    "  LEFT JOIN TALDA_FIN.TIPO_ANALISE_CREDITO TA\n"
    "         ON TA.ID_TIPO_ANALISE_CREDITO = C.FORMA_ANALISE_CREDITO\n"
    "  LEFT JOIN TALDA_VEN.LAYOUT_ARQUIVO_EXP_REC LA\n"
    "         ON LA.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC\n"
    "  LEFT JOIN TALDA_FIN.CLIENTE_TAMANHO CTA ON CTA.ID_CLIENTE_TAMANHO = C.ID_CLIENTE_TAMANHO\n"
    "  LEFT JOIN TALDA_VEN.TIPO_ATENDIMENTO ATD\n"
    "         ON ATD.ID_TIPO_ATENDIMENTO = C.ID_TIPO_ATENDIMENTO\n"
    "  LEFT JOIN TALDA_FIN.CLIENTE_METRAGEM MET\n"
    "         ON MET.ID_CLIENTE_METRAGEM = C.ID_CLIENTE_METRAGEM\n"
    "  LEFT JOIN TALDA_FIN.CLIENTE_FUNCIONARIOS FUN\n"
    "         ON FUN.ID_CLIENTE_FUNCIONARIOS = C.ID_CLIENTE_FUNCIONARIOS\n"
    "  LEFT JOIN TALDA_VEN.PUBLICO_VENDAS PUB ON PUB.ID_PUBLICO_VENDAS = C.ID_PUBLICO_VENDAS\n"
    "  LEFT JOIN TALDA_VEN.CANAL_VENDAS CAN ON CAN.ID_CANAL_VENDAS = C.ID_CANAL_VENDAS\n"
    "  LEFT JOIN TALDA_FIN.CLIENTE_NIVEIS NIV ON NIV.ID_CLIENTE_NIVEIS = C.ID_CLIENTE_NIVEIS\n"
    "  LEFT JOIN (SELECT MAX(L.ID_LIMITE_SOLICITACAO) AS ID_LIMITE_SOLICITACAO,\n"
    "                    L.CODIGO_CLIENTE, L.VALOR_SOLICITADO, L.SITUACAO\n"
    "               FROM TALDA_FIN.LIMITE_SOLICITACAO L\n"
    "              GROUP BY L.CODIGO_CLIENTE, L.VALOR_SOLICITADO, L.SITUACAO) LS\n"
    "         ON LS.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "        AND LS.ID_LIMITE_SOLICITACAO = C.ID_LIMITE_SOLICITACAO\n"
    " WHERE V.ID_ENTIDADE = :ID_ENTIDADE\n"
    " ORDER BY V.RAZAO_SOCIAL");

[[noreturn]] void abortaCliente() {
    throw plat::SilentAbort();
}

void avisoCliente(const QString& text) {
    plat::messageDlg(text, plat::MsgType::Warning, plat::Btn::Ok);
}
void erroCliente(const QString& text) {
    plat::messageDlg(text, plat::MsgType::Error, plat::Btn::Ok);
}
void informaCliente(const QString& text) {
    plat::messageDlg(text, plat::MsgType::Information, plat::Btn::Ok);
}
void mensagemCliente(const QString& text) {
    plat::messageBox(text, QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
}

TF_Entidade2_Detalhe& detalhe() {
    if (!F_Entidade2_Detalhe)
        throw plat::Error(QStringLiteral("Nenhuma entidade aberta."));
    return *F_Entidade2_Detalhe;
}

plat::Field& campoCliente(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}
QString textoCliente(plat::DataSet& q, const char* nome) {
    plat::Field* f = q.findField(QString::fromLatin1(nome));
    return f ? f->asString() : QString();
}
void poeCliente(plat::DataSet& q, const char* nome, const plat::Value& v) {
    q.fieldByName(QString::fromLatin1(nome)).setValue(v);
}

// A look-up's value, or Null. The condition is the calling code's own text.
plat::Value valorCliente(const QString& sql, const QList<QPair<QString, plat::Value>>& params) {
    plat::Query q;
    q.sql().setText(sql);
    for (const auto& [nome, valor] : params)
        q.paramByName(nome).setValue(valor);
    q.open();
    return q.isEmpty() ? plat::Value() : q.field(0).value();
}

// The private folder where attachments are written before opening.
QString pastaAnexosCliente() {
    const QString pasta = frame::DiretorioTemporario() + QStringLiteral("/cobranca-anexos-") +
                          frame::CurrentDbUser().trimmed().toLower();
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pasta;
}

QString hostMapasCliente() {
    const QByteArray v = qgetenv("COBRANCA_MAPS_HOST");
    return v.isEmpty() ? QStringLiteral("https://www.google.com") : QString::fromUtf8(v).trimmed();
}

}  // namespace

plat::Form* CriaTelaCliente() {
    F_Entidade2_Cliente = plat::Form::create<TF_Entidade2_Cliente>(nullptr);
    return F_Entidade2_Cliente;
}

void RegistraTelaCliente() {
    RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Cliente"), &CriaTelaCliente);
}

// ---------------------------------------------------------------- creation

TF_Entidade2_Cliente::TF_Entidade2_Cliente(QWidget* owner) : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente"));
    setCaption(QStringLiteral("Entidade Cliente"));
    OnCommit = [](bool) {};
    montaConsultas();
    montaTela();
    montaSatelites();
    montaAbaCredito();
    montaAbaPropriedades();
    ligaSatelitesProntos();
    montaSatelitesCobranca();
    ligaLinhasContasCND();
    ligaSatelitesPessoas();
    Listas = std::make_unique<TClienteListas>(*this);
    montaAbasCliente();
    resize(980, 640);
}

TF_Entidade2_Cliente::~TF_Entidade2_Cliente() {
    // The grids go before the datasets they show.
    delete body();
    if (F_Entidade2_Cliente == this)
        F_Entidade2_Cliente = nullptr;
}

void TF_Entidade2_Cliente::montaConsultas() {
    qryCliente.setName(QStringLiteral("qryCliente"));
    qryCliente.sql().setText(kSqlCliente);
    qryCliente.setCachedUpdates(true);
    qryCliente.setUpdateObject(&upd_Cliente);
    upd_Cliente.insertSql().setText(insertCliente());
    upd_Cliente.modifySql().setText(modifyCliente());
    upd_Cliente.deleteSql().setText(QStringLiteral(
        "DELETE /*PRG#4358*/ FROM TALDA_FIN.CLIENTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryCliente.afterOpen = [this](plat::DataSet&) { qryClienteAfterOpen(); };
    qryCliente.afterInsert = [this](plat::DataSet&) { qryClienteAfterInsert(); };
    qryCliente.beforePost = [this](plat::DataSet&) { qryClienteBeforePost(); };
    qryCliente.onUpdateError =
        [this](plat::DataSet&, const plat::DbError& e, plat::DataSet::UpdateKind,
               plat::DataSet::UpdateAction& action) { qryClienteUpdateError(e, action); };
    dsCliente.listen([this](plat::DataEvent ev, plat::Field* f) {
        if (ev == plat::DataEvent::StateChanged) {
            B_Grava->setEnabled(editando() && !somenteLeitura_);
            return;
        }
        if (ev == plat::DataEvent::UpdateRecord || ev == plat::DataEvent::RowsFetched)
            return;
        if (ev == plat::DataEvent::FieldChanged && f &&
            f->fieldName().compare(QLatin1String("CGC_MATRIZ"), Qt::CaseInsensitive) != 0) {
            return;
        }
        dsClienteDataChange();
    });

    const auto lista = [](plat::Query& q, const char* nome, const QString& sql) {
        q.setName(QString::fromLatin1(nome));
        q.sql().setText(sql);
    };
    const QString porCliente = QStringLiteral(" WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    lista(qryLocalEntrega, "qryLocalEntrega",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.LOCAL_ENTREGA X") + porCliente +
              QStringLiteral(" ORDER BY X.SEQUENCIAL_LOCAL_ENTREGA"));
    lista(qryGrupoCliente, "qryGrupoCliente",
          QStringLiteral("SELECT X.CODIGO_CLIENTE, X.CODIGO_FAMILIA, X.CODIGO_GRUPO,\n"
                         "       F.NOME AS DESCRICAO_FAMILIA, G.NOME AS DESCRICAO_GRUPO\n"
                         "  FROM TALDA_FIN.GRUPO_CLIENTE X\n"
                         "  LEFT JOIN TALDA_MAT.GRUPO G\n"
                         "         ON G.CODIGO_GRUPO = X.CODIGO_GRUPO\n"
                         "        AND G.CODIGO_FAMILIA = X.CODIGO_FAMILIA\n"
                         "  LEFT JOIN TALDA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = X.CODIGO_FAMILIA") +
              porCliente);
    lista(Q_ParametroConta, "Q_ParametroConta",
          QStringLiteral("SELECT X.* FROM TALDA_FIS.PARAMETRO_CLIENTE X") + porCliente);
    lista(Q_ValidaPanel, "Q_ValidaPanel",
          QStringLiteral(
              "SELECT NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) AS ATIVAR_CONTROLE_ANALI_CREDITO,\n"
              "       NVL(PAC.SOLICITAR_CREDITO, 0) AS SOLICITAR_CREDITO\n"
              "  FROM TALDA_VEN.PARAMETROS P\n"
              "  LEFT JOIN TALDA_VEN.PERMISSAO_ANALISE_CREDITO PAC\n"
              "         ON PAC.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PAC.USUARIO = SESSION_USER\n"
              " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    lista(Q_Dependentes, "Q_Dependentes",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.DEPENDENTES X") + porCliente);
    lista(Q_Bloqueio, "Q_Bloqueio",
          QStringLiteral("SELECT X.DATA, X.MOTIVO,\n"
                         "       DECODE(X.TIPO, 'B', 'Bloqueado', 'Desbloqueado') AS TIPO,\n"
                         "       X.USUARIO\n"
                         "  FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE X") +
              porCliente + QStringLiteral(" ORDER BY X.DATA"));
    lista(Q_Instrucao_Cliente, "Q_Instrucao_Cliente",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.INSTRUCAO_CLIENTE X") + porCliente);
    lista(Q_Especie_Cobranca, "Q_Especie_Cobranca",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.ESPECIE_COBRANCA_CLIENTE X") + porCliente);
    lista(Q_Ocorrencia, "Q_Ocorrencia",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.V_OCORRENCIA_CLIENTE X") + porCliente +
              QStringLiteral(" ORDER BY X.DATA DESC, X.SEQUENCIAL_OCORRENCIA_CLIENTE DESC"));
    lista(Q_Entidade2_Proprietario, "Q_Entidade2_Proprietario",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_PROPRIETARIO X") + porCliente);
    lista(Q_Entidade2_Fornecedor, "Q_Entidade2_Fornecedor",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_FORNECEDOR X") + porCliente);
    lista(Q_Entidade2_Informacao, "Q_Entidade2_Informacao",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_FORNECEDOR X") + porCliente);
    lista(Q_Cliente_Linha, "Q_Cliente_Linha",
          QStringLiteral("SELECT X.* FROM TALDA_VEN.LINHA_CLIENTE X") + porCliente);
    lista(Q_Modelo_Etiqueta, "Q_Modelo_Etiqueta",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_ETIQUETA X") + porCliente);
    lista(Q_Categoria_Pedido_Cliente, "Q_Categoria_Pedido_Cliente",
          QStringLiteral("SELECT X.* FROM TALDA_VEN.CATEGORIA_PEDIDO_CLIENTE X") + porCliente);
    lista(qryContatoCliente, "qryContatoCliente",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_CONTATO X") + porCliente);
    lista(Q_Secao, "Q_Secao",
          QStringLiteral("SELECT X.* FROM TALDA_VEN.SECAO_COMERCIAL_CLIENTE X") + porCliente);
    lista(Q_CategoriaSaida, "Q_CategoriaSaida",
          QStringLiteral("SELECT X.* FROM TALDA_VEN.CONTA_CATEGORIA X") + porCliente);
    lista(qryCND, "qryCND", QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_CND X") + porCliente);
    lista(Q_TabelaPreco, "Q_TabelaPreco",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_TABELA_PRECO X") + porCliente);
    lista(Q_CNAECliente, "Q_CNAECliente",
          QStringLiteral("SELECT X.*, N.CODIGO, N.DESCRICAO, N.REVENDA\n"
                         "  FROM TALDA_VEN.CNAE_CLIENTE X JOIN TALDA_VEN.CNAE N ON N.ID_CNAE = "
                         "X.ID_CNAE") +
              porCliente);
    lista(Q_RestricaoSIFCliente, "Q_RestricaoSIFCliente",
          QStringLiteral("SELECT X.* FROM TALDA_VEN.RESTRICAO_SIF_CLIENTE X") + porCliente);
    lista(Q_Tipo_Entidade, "Q_Tipo_Entidade",
          QStringLiteral("SELECT ID_TIPO_ENTIDADE FROM TALDA_VEN.TIPO_ENTIDADE\n"
                         " WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ENTIDADE"));
    lista(Q_Parametros, "Q_Parametros",
          QStringLiteral(
              "SELECT * FROM TALDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    lista(Q_Limite, "Q_Limite", TF_Entidade2_Cliente_Solicitacao_Credito::SqlLimite());
    lista(Q_Documentacao, "Q_Documentacao",
          TF_Entidade2_Cliente_Documento_Credito::SqlDocumentacao());
    lista(Q_Propriedade, "Q_Propriedade", TF_PropriedadeRuralDetalhe::SqlPropriedade());
    lista(Q_ParametrosVenda, "Q_ParametrosVenda",
          QStringLiteral(
              "SELECT NVL(OBRIG_INF_ADIC_PRE_CADASTRO, 0) AS OBRIG_INF_ADIC_PRE_CADASTRO,\n"
              "       NVL(TABELA_PRECO_DESCENTRALIZADA, 0) AS TABELA_PRECO_DESCENTRALIZADA,\n"
              "       NVL(OBRIGA_INF_HORARIO_RECEBIMENTO, 0) AS OBRIGA_INF_HORARIO_RECEBIMENTO\n"
              "  FROM TALDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    lista(
        Q_ModalidadeFrete, "Q_ModalidadeFrete",
        QStringLiteral("SELECT CODIGO, SUBSTR(CODIGO || ' - ' || DESCRICAO, 1, 100) AS DESCRICAO\n"
                       "  FROM TALDA_FIS.MODALIDADE_FRETE_NFE ORDER BY CAST(CODIGO AS numeric)"));
    lista(Q_HorarioRecebimento, "Q_HorarioRecebimento",
          QStringLiteral("SELECT DISTINCT HORARIO_RECEBIMENTO FROM TALDA_FIN.CLIENTE\n"
                         " WHERE HORARIO_RECEBIMENTO IS NOT NULL ORDER BY 1"));
    lista(Q_ClienteRepresentante, "Q_ClienteRepresentante",
          QStringLiteral("SELECT X.*, R.NOME FROM TALDA_FIN.CLIENTE_REPRESENTANTE X\n"
                         "  LEFT JOIN TALDA_FIN.REPRESENTANTE R\n"
                         "         ON R.CODIGO_REPRESENTANTE = X.CODIGO_REPRESENTANTE") +
              porCliente);
    lista(qryMatriz, "qryMatriz",
          QStringLiteral("SELECT C.CGC_MATRIZ, E.NOME FROM TALDA_FIN.CLIENTE C\n"
                         "  JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                         " WHERE C.CGC_MATRIZ = :matriz AND C.CGC = C.CGC_MATRIZ"));
    lista(qryFilial, "qryFilial",
          QStringLiteral("SELECT E.CPF_CNPJ, E.NOME, E.FANTASIA FROM TALDA_FIN.CLIENTE C\n"
                         "  JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                         " WHERE C.CGC_MATRIZ = :CGC_MATRIZ AND E.CPF_CNPJ <> C.CGC_MATRIZ\n"
                         " ORDER BY E.NOME"));
    lista(qryCEP, "qryCEP", QStringLiteral("SELECT * FROM TALDA_FIN.CEP WHERE CEP = :CEP"));
    lista(qryCidade, "qryCidade",
          QStringLiteral("SELECT C.DESCRICAO, C.UF, C.ID_CIDADE FROM TALDA_FIN.CIDADE C\n"
                         "  JOIN TALDA_FIN.CEP ON CEP.CODIGO_CIDADE = C.ID_CIDADE\n"
                         " WHERE CEP.CEP = :CEP"));
}

// The layout: tabs with the record's edits and the satellite grids.
void TF_Entidade2_Cliente::montaTela() {
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    bodyLayout()->addWidget(PageControl1, 1);
    const auto aba = [this](const char* nome, const char* titulo) {
        return PageControl1->addPage(QString::fromLatin1(nome), QString::fromUtf8(titulo));
    };
    tsDadosPessoais = aba("tsDadosPessoais", "Dados pessoais");
    tsEnderecoCobranca = aba("tsEnderecoCobranca", "Endereços");
    TbSCredito = aba("TbSCredito", "Crédito");
    tsPreferencias = aba("tsPreferencias", "Preferências");
    tsCND = aba("tsCND", "CND");
    tsSuframa = aba("tsSuframa", "Suframa");
    tsInformacoesComerciais = aba("tsInformacoesComerciais", "Informações Comerciais");
    tsContabilidade = aba("tsContabilidade", "Contabilidade");
    tsRede = aba("tsRede", "Rede");
    tsFamiliaGrupo = aba("tsFamiliaGrupo", "Família/Grupo");
    tsAgentes = aba("tsAgentes", "Agentes de Vendas");
    tsBloqueios = aba("tsBloqueios", "Bloqueios");
    tsOcorrencias = aba("tsOcorrencias", "Ocorrências");
    tsDependentes = aba("tsDependentes", "Dependentes");
    tsInformacoes = aba("tsInformacoes", "Informações");
    tsPropriedades = aba("tsPropriedades", "Propriedades Rurais");
    tsContatos = aba("tsContatos", "Contatos");
    tsSecoes = aba("tsSecoes", "Seções");
    tsECF = aba("tsECF", "ECF");
    tsObservacoes = aba("tsObservacoes", "Observações");
    tsFamiliaGrupo->setTabVisible(false);
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };

    for (plat::TabSheet* t : PageControl1->pages())
        new QVBoxLayout(t);
    pgPreferencias = new plat::PageControl(QStringLiteral("pgPreferencias"), tsPreferencias);
    const auto pagina = [this](const char* nome, const char* titulo) {
        plat::TabSheet* t =
            pgPreferencias->addPage(QString::fromLatin1(nome), QString::fromUtf8(titulo));
        new QVBoxLayout(t);
        return t;
    };
    tsEspecieCobranca = pagina("tsEspecieCobranca", "Espécie Cobrança");
    tsInstrucaoCobranca = pagina("tsInstrucaoCobranca", "Instrução Cobrança");
    tsLinhaProduto = pagina("tsLinhaProduto", "Preferências por Linha de Produto");
    tsDiasFixos = pagina("tsDiasFixos", "Dias Fixos de Vencimento");
    tsModeloEtiqueta = pagina("tsModeloEtiqueta", "Modelo Etiqueta");
    tsCategoriaPedido = pagina("tsCategoriaPedido", "Categoria Pedido");
    tsTabelaPreco = pagina("tsTabelaPreco", "Tabela Preço");
    tsFrete = pagina("tsFrete", "Frete");
    tsCNAE = pagina("tsCNAE", "CNAE");

    // A row of a tab: a caption, then the controls side by side.
    const auto linha = [](plat::TabSheet* tab, QWidget* rotulo,
                          std::initializer_list<QWidget*> controles) {
        auto* w = new QWidget(tab);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        if (rotulo)
            h->addWidget(rotulo);
        for (QWidget* c : controles) {
            c->setParent(w);
            h->addWidget(c);
        }
        h->addStretch();
        static_cast<QVBoxLayout*>(tab->layout())->addWidget(w);
    };
    const auto rotulo = [](const char* texto) {
        return new plat::Label(QString(), QString::fromUtf8(texto), nullptr);
    };
    const auto edit = [this](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), nullptr);
        e->setDataField(&dsCliente, QString::fromLatin1(campo));
        return e;
    };
    const auto texto = [this](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), nullptr);
        t->setDataField(&dsCliente, QString::fromLatin1(campo));
        return t;
    };
    const auto botao = [](const char* nome, const char* legenda) {
        return new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(legenda),
                                     nullptr);
    };
    const auto marca = [this](const char* nome, const char* legenda, const char* campo) {
        auto* c =
            new plat::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(legenda), nullptr);
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataField(&dsCliente, QString::fromLatin1(campo));
        return c;
    };

    // Dados pessoais.
    Label5 = new plat::Label(QStringLiteral("Label5"), QStringLiteral("CNPJ/CPF"), nullptr);
    dbeCGC = new TDBMaskEdit(QStringLiteral("dbeCGC"), nullptr);
    dbeCGC->setDataField(&dsCliente, QStringLiteral("CGC"));
    dbeCGC->setEnabled(false);
    dbeInscricaoEstadual = edit("dbeInscricaoEstadual", "INSCRICAO_ESTADUAL");
    dbeInscricaoEstadual->setEnabled(false);
    linha(tsDadosPessoais, Label5, {dbeCGC, rotulo("Inscrição Estadual"), dbeInscricaoEstadual});
    dbeCNPJMatriz = new TDBMaskEdit(QStringLiteral("dbeCNPJMatriz"), nullptr);
    dbeCNPJMatriz->setDataField(&dsCliente, QStringLiteral("CGC_MATRIZ"));
    linha(tsDadosPessoais, rotulo("CNPJ Matriz"), {dbeCNPJMatriz});
    dbeRegiaoVenda = edit("dbeRegiaoVenda", "SEQUENCIAL_REGIAO_VENDA");
    sbPesquisaRegiao = botao("sbPesquisaRegiao", "...");
    txtDescricaoRegiao = texto("txtDescricaoRegiao", "DESCRICAO_REGIAO");
    linha(tsDadosPessoais, rotulo("Região"),
          {dbeRegiaoVenda, sbPesquisaRegiao, txtDescricaoRegiao});
    lblSituacao =
        new plat::Label(QStringLiteral("lblSituacao"), QStringLiteral("Situação"), nullptr);
    DBESITUACAO = edit("DBESITUACAO", "CODIGO_SITUACAO");
    sbPesquisaSituacao = botao("sbPesquisaSituacao", "...");
    txtDescricaoSituacao = texto("txtDescricaoSituacao", "DESCRICAO_SITUACAO");
    linha(tsDadosPessoais, lblSituacao, {DBESITUACAO, sbPesquisaSituacao, txtDescricaoSituacao});
    dbeSuframa = edit("dbeSuframa", "SUFRAMA");
    dbeValidadeSuframa = new plat::DBDateEdit(QStringLiteral("dbeValidadeSuframa"), nullptr);
    dbeValidadeSuframa->setDataField(&dsCliente, QStringLiteral("DATA_VALIDADE_SUFRAMA"));
    linha(tsDadosPessoais, rotulo("Suframa"), {dbeSuframa, rotulo("Validade"), dbeValidadeSuframa});
    dbeSetor = edit("dbeSetor", "CODIGO_SETOR_ENTREGA");
    b_Setor = botao("b_Setor", "...");
    txtDescricaoSetor = texto("txtDescricaoSetor", "DESCRICAO_SETOR_ENTREGA");
    dbeSequenciaEntrega = edit("dbeSequenciaEntrega", "SEQUENCIA_ENTREGA");
    linha(tsDadosPessoais, rotulo("Setor de Entrega"),
          {dbeSetor, b_Setor, txtDescricaoSetor, rotulo("Sequência"), dbeSequenciaEntrega});
    edtRota = edit("edtRota", "ID_CIDADE_REGIAO");
    btnRota = botao("btnRota", "...");
    txtDescricaoRota = texto("txtDescricaoRota", "DESCRICAO_CIDADE_REGIAO");
    cbOrgaoPublico = marca("cbOrgaoPublico", "Órgão Público", "ORGAO_PUBLICO");
    linha(tsDadosPessoais, rotulo("Rota"), {edtRota, btnRota, txtDescricaoRota, cbOrgaoPublico});
    dbeContato = edit("dbeContato", "CONTATO");
    dbeCargoContato = edit("dbeCargoContato", "CARGO_CONTATO");
    linha(tsDadosPessoais, rotulo("Contato"), {dbeContato, rotulo("Cargo"), dbeCargoContato});
    dbeTipoCadastro = edit("dbeTipoCadastro", "CODIGO_TIPO_CADASTRO");
    b_tipo_cadastro = botao("b_tipo_cadastro", "...");
    txtDescricaoTipoCadastro = texto("txtDescricaoTipoCadastro", "DESCRICAO_TIPO_CADASTRO");
    linha(tsDadosPessoais, rotulo("Tipo Cadastro"),
          {dbeTipoCadastro, b_tipo_cadastro, txtDescricaoTipoCadastro});
    lblInscricaoMunicipal = new plat::Label(QStringLiteral("lblInscricaoMunicipal"),
                                            QStringLiteral("Inscrição Municipal"), nullptr);
    dbeInscricaoMunicipal = edit("dbeInscricaoMunicipal", "INSCRICAO_MUNICIPAL");
    dbeCodigoEan = edit("dbeCodigoEan", "CODIGO_EAN");
    linha(tsDadosPessoais, lblInscricaoMunicipal,
          {dbeInscricaoMunicipal, rotulo("Código EAN"), dbeCodigoEan});
    panLimiteCredito = new plat::Panel(QStringLiteral("panLimiteCredito"), nullptr);
    {
        auto* h = new QHBoxLayout(panLimiteCredito);
        h->addWidget(
            new plat::Label(QString(), QStringLiteral("Limite de Crédito"), panLimiteCredito));
        DBE_LimiteCliente = new plat::DBEdit(QStringLiteral("DBE_LimiteCliente"), panLimiteCredito);
        DBE_LimiteCliente->setDataField(&dsCliente, QStringLiteral("LIMITE_CREDITO_AJUSTADO"));
        h->addWidget(DBE_LimiteCliente);
        DBT_InfoSituacao = new plat::DBText(QStringLiteral("DBT_InfoSituacao"), panLimiteCredito);
        DBT_InfoSituacao->setDataField(&dsCliente, QStringLiteral("INFO_SITUACAO"));
        h->addWidget(DBT_InfoSituacao);
        B_SolicitarCredito =
            new plat::Button(QStringLiteral("B_SolicitarCredito"),
                             QStringLiteral("Solicitar Crédito"), panLimiteCredito);
        h->addWidget(B_SolicitarCredito);
    }
    linha(tsDadosPessoais, nullptr, {panLimiteCredito});
    panAbaixoCredito = new plat::Panel(QStringLiteral("panAbaixoCredito"), nullptr);
    btnAnexarArquivo = new plat::Button(QStringLiteral("btnAnexarArquivo"),
                                        QStringLiteral("&Anexar Arquivo"), nullptr);
    linha(tsDadosPessoais, panAbaixoCredito, {btnAnexarArquivo});

    // Endereços.
    auto* principal = edit("dbeEndereco", "ENDERECO");
    linha(tsEnderecoCobranca, rotulo("Principal - Endereço"),
          {principal, edit("dbeNumero", "NUMERO"), edit("dbeBairro", "BAIRRO"),
           edit("dbeCidade", "CIDADE"), edit("dbeUF", "UF"), edit("dbeCEPPrincipal", "CEP")});
    for (const char* n :
         {"dbeEndereco", "dbeNumero", "dbeBairro", "dbeCidade", "dbeUF", "dbeCEPPrincipal"}) {
        if (auto* e = findChild<plat::DBEdit*>(QString::fromLatin1(n))) {
            e->setReadOnly(true);
            if (QLatin1String(n) == QLatin1String("dbeCEPPrincipal"))
                e->setEnabled(false);
        }
    }
    dbeLatitude = edit("dbeLatitude", "LATITUDE");
    dbeLongitude = edit("dbeLongitude", "LONGITUDE");
    btnMapsPrincipal = botao("btnMapsPrincipal", "Mapa");
    linha(tsEnderecoCobranca, rotulo("Ponto de Referência"),
          {edit("dbePontoReferencia", "PONTO_REFERENCIA"), rotulo("Latitude"), dbeLatitude,
           rotulo("Longitude"), dbeLongitude, btnMapsPrincipal});
    dbeCEP = edit("dbeCEP", "CEP_COBRANCA");
    btnPesquisaCEPCobranca = botao("btnPesquisaCEPCobranca", "...");
    btnPesquisaCEPCobranca->setEnabled(false);
    sbPesquisaCEP = botao("sbPesquisaCEP", "Local");
    dbeEnderecoCobranca = edit("dbeEnderecoCobranca", "ENDERECO_COBRANCA");
    dbeNumeroCobranca = edit("dbeNumeroCobranca", "NUMERO_COBRANCA");
    dbeBairroCobranca = edit("dbeBairroCobranca", "BAIRRO_COBRANCA");
    linha(tsEnderecoCobranca, rotulo("Cobrança - CEP"),
          {dbeCEP, btnPesquisaCEPCobranca, sbPesquisaCEP, dbeEnderecoCobranca, dbeNumeroCobranca,
           dbeBairroCobranca});
    dbeCidadeCobranca = edit("dbeCidadeCobranca", "CIDADE_COBRANCA");
    dbeUFCobranca = edit("dbeUFCobranca", "UF_COBRANCA");
    for (plat::DBEdit* e : {dbeCidadeCobranca, dbeUFCobranca}) {
        e->setEnabled(false);
        e->setReadOnly(true);
    }
    linha(
        tsEnderecoCobranca, rotulo("Cidade"),
        {dbeCidadeCobranca, dbeUFCobranca, edit("dbeCaixaPostalCobranca", "CAIXA_POSTAL_COBRANCA"),
         edit("dbeFoneCobranca", "FONE_COBRANCA"), edit("dbeFaxCobranca", "FAX_COBRANCA"),
         edit("dbeEmailCobranca", "E_MAIL_COBRANCA"), edit("dbeCNPJCobranca", "CNPJ_COBRANCA")});
    dbeLatitudeCobranca = edit("dbeLatitudeCobranca", "LATITUDE_COBRANCA");
    dbeLongitudeCobranca = edit("dbeLongitudeCobranca", "LONGITUDE_COBRANCA");
    btnMapsCobranca = botao("btnMapsCobranca", "Mapa");
    linha(tsEnderecoCobranca, rotulo("Latitude"),
          {dbeLatitudeCobranca, rotulo("Longitude"), dbeLongitudeCobranca, btnMapsCobranca,
           texto("txtPontoReferenciaCobranca", "PONTO_REFERENCIA_COBRANCA")});
    linha(tsEnderecoCobranca, rotulo("Horário de Entrega"),
          {edit("dbeHorarioEntrega", "HORARIO_ENTREGA")});

    // Preferências.
    cbIncluirTaxaAdicional =
        marca("cbIncluirTaxaAdicional", "Incluir Taxa Adicional para Vendas Abaixo do Valor Mínimo",
              "INCLUIR_TAXA_ADICIONAL");
    cbIncluirTelemarketing =
        marca("cbIncluirTelemarketing", "Incluir no Telemarketing", "INCLUIR_TELEMARKETING");
    cbConsumidorFinal = marca("cbConsumidorFinal", "Consumidor Final", "CONSUMIDOR_FINAL");
    linha(tsPreferencias, nullptr,
          {cbIncluirTaxaAdicional, cbIncluirTelemarketing, cbConsumidorFinal,
           marca("cbPermiteDescontoEspecial", "Permite Desconto Especial",
                 "PERMITIR_DESCONTO_ESPECIAL")});
    cbEnviarArquivoExpedicao =
        marca("cbEnviarArquivoExpedicao", "Enviar Arquivo da Expedição por e-mail no Faturamento",
              "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL");
    dbeHorarioRecebimento = edit("dbeHorarioRecebimento", "HORARIO_RECEBIMENTO");
    linha(tsPreferencias, nullptr,
          {cbEnviarArquivoExpedicao, rotulo("Horário Recebimento"), dbeHorarioRecebimento});
    cbUtilizaDiasFixos =
        marca("cbUtilizaDiasFixos", "Dias Fixos de Vencimento", "UTILIZA_DIAS_FIXOS_VENCIMENTO");
    linha(tsDiasFixos, nullptr,
          {cbUtilizaDiasFixos, edit("dbeTipoDias", "TIPO_DIAS_PERMITIDOS"),
           edit("dbeDiasVencimento", "DIAS_VENCIMENTO_PERMITIDOS"),
           edit("dbeDiasSemana", "DIAS_SEMANA_PERMITIDOS")});
    cbCobrarFrete = marca("cbCobrarFrete", "Cobrar Frete na Venda", "COBRAR_FRETE_VENDA");
    dblcModalidadeFrete = new plat::DBLookupCombo(QStringLiteral("dblcModalidadeFrete"), nullptr);
    dblcModalidadeFrete->setDataField(&dsCliente, QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblcModalidadeFrete->setListSource(&dsModalidadeFrete, QStringLiteral("CODIGO"),
                                       QStringLiteral("DESCRICAO"));
    linha(tsFrete, nullptr, {cbCobrarFrete, rotulo("Modalidade"), dblcModalidadeFrete});
    static_cast<QVBoxLayout*>(tsPreferencias->layout())->addWidget(pgPreferencias, 1);
    for (plat::TabSheet* t : {tsDiasFixos, tsFrete})
        static_cast<QVBoxLayout*>(t->layout())->addStretch();

    // Suframa, ECF, Contabilidade, Informações Comerciais, Observações.
    cbBeneficioPisCofins =
        marca("cbBeneficioPisCofins", "Benefício PIS / COFINS ", "BENEFICIO_PIS_COFINS");
    cbObsPisCofins =
        marca("cbObsPisCofins", "Exibir observações corpo nota", "OBS_PIS_COFINS_BENEFICIO");
    dbeAliquotaPis = edit("dbeAliquotaPis", "ALIQUOTA_PIS");
    dbeAliquotaCofins = edit("dbeAliquotaCofins", "ALIQUOTA_COFINS");
    linha(tsSuframa, nullptr,
          {cbBeneficioPisCofins, cbObsPisCofins, rotulo("PIS"), dbeAliquotaPis, rotulo("COFINS"),
           dbeAliquotaCofins});
    for (plat::DBCheckBox* c : {cbBeneficioPisCofins, cbObsPisCofins})
        c->onClick = [this](QWidget&) { BeneficioPisCofinsClick(); };
    dbeDescontoVendaECF = edit("dbeDescontoVendaECF", "DESCONTO_VENDA_ECF");
    cbExportarModuloPDV =
        marca("cbExportarModuloPDV", "Exportar para o Módulo PDV", "EXPORTAR_MODULO_PDV");
    linha(tsECF, rotulo("Desconto Venda ECF"), {dbeDescontoVendaECF, cbExportarModuloPDV});
    dbeConta = edit("dbeConta", "CONTA");
    linha(tsContabilidade, rotulo("Conta Contábil"),
          {dbeConta, texto("txtDescricaoConta", "DESCRICAO_CONTA")});
    dbeFormaAnaliseCredito = edit("dbeFormaAnaliseCredito", "FORMA_ANALISE_CREDITO");
    btnFormaAnaliseCredito = botao("btnFormaAnaliseCredito", "...");
    linha(tsInformacoesComerciais, rotulo("Tipo Cliente"),
          {edit("dbeTipoCliente", "CODIGO_TIPO_CLIENTE"),
           texto("txtDescricaoTipoCliente", "DESCRICAO_TIPO_CLIENTE"),
           rotulo("Forma Análise Crédito"), dbeFormaAnaliseCredito, btnFormaAnaliseCredito,
           texto("txtFormaAnaliseCredito", "DESC_FORMA_ANALISE_CREDITO")});
    {
        auto* obs = new plat::DBMemo(QStringLiteral("memObservacao"), tsObservacoes);
        obs->setDataField(&dsCliente, QStringLiteral("OBSERVACAO"));
        static_cast<QVBoxLayout*>(tsObservacoes->layout())->addWidget(obs);
    }

    // Rede.
    {
        auto* nome = new plat::DBText(QStringLiteral("txtNomeMatriz"), nullptr);
        nome->setDataField(&dsMatriz, QStringLiteral("NOME"));
        auto* cnpj = new plat::DBText(QStringLiteral("txtCNPJMatriz"), nullptr);
        cnpj->setDataField(&dsMatriz, QStringLiteral("CGC_MATRIZ"));
        linha(tsRede, rotulo("Matriz"), {nome, cnpj});
        dbgRede = new plat::DBGrid(QStringLiteral("dbgRede"), tsRede);
        dbgRede->setColumns(
            {plat::GridColumn(QStringLiteral("CPF_CNPJ"), QStringLiteral("CNPJ"), 130),
             plat::GridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 250),
             plat::GridColumn(QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 200)});
        dbgRede->setDataSource(&dsFilial);
        dbgRede->setReadOnly(true);
        static_cast<QVBoxLayout*>(tsRede->layout())->addWidget(dbgRede, 1);
    }

    // Handlers.
    B_Novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    B_Sair->onClick = [this](QWidget&) { setModalResult(plat::mrCancel); };
    B_SolicitarCredito->onClick = [this](QWidget&) { B_SolicitarCreditoClick(); };
    btnAnexarArquivo->onClick = [this](QWidget&) { btnAnexarArquivoClick(); };
    sbPesquisaRegiao->onClick = [this](QWidget&) { sbPesquisaRegiaoClick(); };
    sbPesquisaSituacao->onClick = [this](QWidget&) { sbPesquisaSituacaoClick(); };
    b_Setor->onClick = [this](QWidget&) { b_SetorClick(); };
    b_tipo_cadastro->onClick = [this](QWidget&) { b_tipo_cadastroClick(); };
    btnRota->onClick = [this](QWidget&) { btnRotaClick(); };
    dbeRegiaoVenda->onExit = [this](QWidget&) { dbeRegiaoVendaExit(); };
    DBESITUACAO->onExit = [this](QWidget&) { DBESITUACAOExit(); };
    dbeSetor->onExit = [this](QWidget&) { dbeSetorExit(); };
    dbeTipoCadastro->onExit = [this](QWidget&) { dbeTipoCadastroExit(); };
    edtRota->onExit = [this](QWidget&) { edtRotaExit(); };
    dbeCEP->onExit = [this](QWidget&) {
        if (!dbeCEPExit())
            abortaCliente();
    };
    btnPesquisaCEPCobranca->onClick = [this](QWidget&) { btnPesquisaCEPCobrancaClick(); };
    sbPesquisaCEP->onClick = [this](QWidget&) { sbPesquisaCEPClick(); };
    btnMapsPrincipal->onClick = [this](QWidget&) { btnMapsClick("LATITUDE", "LONGITUDE"); };
    btnMapsCobranca->onClick = [this](QWidget&) {
        btnMapsClick("LATITUDE_COBRANCA", "LONGITUDE_COBRANCA");
    };
    for (plat::DBEdit* e : {dbeLatitude, dbeLongitude, dbeLatitudeCobranca, dbeLongitudeCobranca}) {
        e->onKeyPress = [e](QWidget&, QChar& key) { key = FiltraTeclaCoordenada(e->text(), key); };
    }
    // F3 clicks the edit's search button (when it is enabled, for some).
    const auto f3 = [](plat::DBEdit* e, plat::SpeedButton* b, bool soHabilitado) {
        e->onKeyDown = [b, soHabilitado](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && (!soHabilitado || b->isEnabled()))
                b->click();
        };
    };
    f3(dbeRegiaoVenda, sbPesquisaRegiao, true);
    f3(DBESITUACAO, sbPesquisaSituacao, true);
    f3(dbeSetor, b_Setor, true);
    f3(dbeTipoCadastro, b_tipo_cadastro, false);
    f3(edtRota, btnRota, false);
    f3(dbeCEP, btnPesquisaCEPCobranca, true);
}

// The satellite lists: a read-only grid over its query with the buttons
// whose editors come with their own screens.
void TF_Entidade2_Cliente::montaSatelites() {
    struct Def {
        plat::TabSheet* aba;
        const char* grade;
        plat::Query* query;
        // Each button with its caption.
        std::vector<std::pair<const char*, const char*>> botoes;
        std::vector<std::pair<const char*, const char*>> colunas;
    };
    const std::vector<Def> defs = {
        {TbSCredito,
         "cxGridLimite",
         &Q_Limite,
         {{"B_AdicionaLimite", "Adiciona"},
          {"B_ModificaLimite", "Modifica"},
          {"B_ExcluiLimite", "Exclui"}},
         {{"DATA", "Data Solicitação"},
          {"USUARIO", "Usuário"},
          {"DESCRICAO", "St Solicitada"},
          {"VALOR_SOLICITADO", "Vlr Solicitado"},
          {"VALOR_APROVADO", "Vlr Aprovado"},
          {"DATA_SITUACAO", "Data Situação"},
          {"DESC_SITUACAO", "Situação"},
          {"MOTIVO", "Motivo"},
          {"OBSERVACAO", "Observação"}}},
        {TbSCredito,
         "cxGridDocumentacao",
         &Q_Documentacao,
         {{"B_AdicionaDocumento", "Adiciona"},
          {"B_RegistrarDocumento", "Registrar"},
          {"B_ExcluiDocumento", "Exclui"}},
         {{"ID_TIPO_CADASTRO_DOCUMENTO", "Código"},
          {"DESCRICAO", "Documento"},
          {"DATA_VENCIMENTO", "Vencimento"},
          {"DATA_ENTREGA", "Data Entrega"},
          {"USUARIO", "Usuário"}}},
        {tsEspecieCobranca,
         "DBGrid7",
         &Q_Especie_Cobranca,
         {{"SpeedButton11", "Adiciona"},
          {"SpeedButton12", "Modifica"},
          {"SpeedButton13", "Exclui"}},
         {{"ID_ESPECIE_COBRANCA", "Espécie Cobrança"}}},
        {tsInstrucaoCobranca,
         "DBGrid6",
         &Q_Instrucao_Cliente,
         {{"SpeedButton7", "&Adiciona"},
          {"SpeedButton9", "&Modifica"},
          {"SpeedButton10", "&Exclui"}},
         {{"CODIGO_INSTRUCAO_COBRANCA", "Instrução"}, {"COMPLEMENTO", "Complemento"}}},
        {tsLinhaProduto,
         "DBGrid_Linha",
         &Q_Cliente_Linha,
         {{"B_Adiciona_linha", "Adiciona"},
          {"b_modifica_linha", "Modifica"},
          {"B_Exclui_Linha", "Exclui"}},
         {{"CODIGO_LINHA", "Linha"},
          {"DESCRICAO", "Descrição"},
          {"LIMITE_DATA_PRODUCAO", "Dias Máximo Produção Aceito"},
          {"SIF_BLOQUEADO", "SIFs não permitidos"}}},
        {tsModeloEtiqueta,
         "DBGrid_Etiqueta",
         &Q_Modelo_Etiqueta,
         {{"B_AdicionaEtiqueta", "Adiciona"}, {"B_ExcluiEtiqueta", "Exclui"}},
         {{"ID_LAYOUT_EXP", "Modelo"}, {"DESCRICAO", "Etiqueta"}}},
        {tsCategoriaPedido,
         "DBGrid14",
         &Q_Categoria_Pedido_Cliente,
         {{"B_AdicionaCategoria", "Adiciona"}, {"B_ExcluiCategoria", "Exclui"}},
         {{"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria"}}},
        {tsTabelaPreco,
         "cxGridTabelaPrecoDBTableView1",
         &Q_TabelaPreco,
         {{"btnAdicionaTabelaPreco", "Adiciona"}, {"btnExcluiTabelaPreco", "Exclui"}},
         {{"NUMERO_TABELA", "Número"}, {"DESCRICAO", "Descrição"}, {"PADRAO", "Padrão"}}},
        {tsCNAE,
         "CXG_CNAEDBTV",
         &Q_CNAECliente,
         {{"B_AddCNAE", "Adiciona"}, {"B_ExcluiCNAE", "Exclui"}},
         {{"CODIGO_CNAE", "Código"}, {"DESCRICAO", "Descrição"}, {"DESCRICAO_REVENDA", "Revenda"}}},
        {tsCND,
         "cxGridDBTableView2",
         &qryCND,
         {{"btnIncluirCND", "Inclui"}, {"btnAlterarCND", "Altera"}, {"btnExcluiCND", "Exclui"}},
         {{"NUMERO", "Número"}, {"PROTOCOLO", "Protocolo"}, {"DATA_VALIDADE", "Validade"}}},
        {tsContabilidade,
         "DBGrid15",
         &Q_ParametroConta,
         {{"SpeedButton21", "Adiciona"}, {"SpeedButton22", "Excluir"}},
         {{"CODIGO_EMPRESA", "Empresa"}, {"CODIGO_CONTA_CONTABIL", "Conta"}}},
        {tsContabilidade,
         "DBGrid18",
         &Q_CategoriaSaida,
         {{"SpeedButton23", "Adiciona"},
          {"SpeedButton19", "Modifica"},
          {"Sb_ExcluiContaCategoria", "Excluir"}},
         {{"RAZAO_SOCIAL_EMPRESA", "Empresa"},
          {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria Pedido"},
          {"DESC_CATEGORIA", "Descrição"},
          {"NUMERO_CONTA", "Conta Contábil"},
          {"DESC_CONTA_CONTABIL", "Descrição"},
          {"CODIGO_HISTORICO", "Histórico"}}},
        {tsFamiliaGrupo,
         "dbgGrupoCliente",
         &qryGrupoCliente,
         {{"sbInsFamiliaGrupo", "Adiciona"},
          {"sbEditFamiliaGrupo", "Modifica"},
          {"sbDelFamiliaGrupo", "Exclui"}},
         {{"CODIGO_FAMILIA", "Família"},
          {"DESCRICAO_FAMILIA", "Descrição"},
          {"CODIGO_GRUPO", "Grupo"},
          {"DESCRICAO_GRUPO", "Descrição"}}},
        {tsAgentes,
         "DBGrid1",
         &Q_ClienteRepresentante,
         {{"SpeedButton1", "Adiciona"}, {"SpeedButton8", "Modifica"}, {"SpeedButton3", "Exclui"}},
         {{"CODIGO_REPRESENTANTE", "Agente"}, {"NOME", "Nome"}}},
        {tsBloqueios,
         "DBGrid_Bloqueio",
         &Q_Bloqueio,
         {},
         {{"DATA", "Data"}, {"MOTIVO", "Motivo"}, {"TIPO", "Tipo"}, {"USUARIO", "Usuário"}}},
        {tsOcorrencias,
         "DBGrid8",
         &Q_Ocorrencia,
         {{"SpeedButton14", "Adiciona"},
          {"SpeedButton15", "Modifica"},
          {"SpeedButton16", "Exclui"}},
         {{"DATA", "Data"},
          {"HISTORICO", "Histórico"},
          {"NOME_ARQUIVO", "Arquivo"},
          {"USUARIO", "Usuário"}}},
        {tsDependentes,
         "DBGrid9",
         &Q_Dependentes,
         {{"b_adiciona_dependente", "Adiciona"},
          {"b_modifica_dependente", "Modifica"},
          {"b_exclui_dependente", "Exclui"}},
         {{"NOME", "Nome"},
          {"DATA_NASCIMENTO", "Data Nascimento"},
          {"SEXO_DEPENDENTE", "Sexo"},
          {"PARENTESCO", "Grau Parentesco"},
          {"CPF", "CPF"},
          {"RG", "RG"}}},
        {tsDadosPessoais,
         "DBGrid10",
         &Q_Entidade2_Proprietario,
         {{"B_ADICIONA2", "Adiciona"}, {"B_MODIFICA2", "Modifica"}, {"B_EXCLUI2", "Exclui"}},
         {{"NOME", "Nome"}, {"CPF_CNPJ", "CPF/CNPJ"}, {"PERCENTUAL", "Percentual"}}},
        {tsInformacoes,
         "DBGrid11",
         &Q_Entidade2_Fornecedor,
         {},
         {{"CODIGO_FORNECEDOR", "Fornec."}, {"RAZAO_SOCIAL", "Razão Social"}}},
        {tsInformacoes,
         "DBGrid12",
         &Q_Entidade2_Informacao,
         {{"B_Adiciona_Info_Especificas", "Adiciona"},
          {"B_modifica_Info_Especificas", "Modifica"},
          {"B_Exclui_Info_Especificas", "Exclui"}},
         {{"DESCRICAO", "Informação"}, {"VALOR", "Valor"}, {"DESCRICAO_VALOR", "Descrição"}}},
        {tsPropriedades,
         "DBGrid_Propriedade",
         &Q_Propriedade,
         {{"B_AdicionaPropriedade", "Adiciona"},
          {"B_ModificaPropriedade", "Modifica"},
          {"B_ExcluiPropriedade", "Exclui"}},
         {{"Propriedade Rural", "Código"},
          {"Nome", "Nome"},
          {"Cidade", "Cidade"},
          {"UF", "UF"},
          {"Endereço", "Endereço"},
          {"CEP", "CEP"}}},
        {tsContatos,
         "DBGrid16",
         &qryContatoCliente,
         {{"SpeedButton27", "Adiciona"},
          {"SpeedButton28", "Modifica"},
          {"SpeedButton29", "Exclui"}},
         {{"NOME", "Contato"},
          {"DATA_ANIVERSARIO", "Data Aniversário"},
          {"TELEFONE", "Telefone"},
          {"E_MAIL", "E-Mail"}}},
        {tsSecoes,
         "DBGrid17",
         &Q_Secao,
         {{"b_add_secao", "Adiciona"}, {"b_del_secao", "Exclui"}},
         {{"ID_SECAO_COMERCIAL", "Seção"},
          {"DESCRICAO_SECAO", "Descrição"},
          {"NUMERO_TABELA", "Tabela Preço"},
          {"DESCRICAO_TABELA", "Descrição"}}},
    };
    for (const Def& d : defs) {
        auto* fonte = new plat::DataSource(d.query);
        auto* grade = new plat::DBGrid(QString::fromLatin1(d.grade), d.aba);
        connect(grade, &QObject::destroyed, [fonte] { delete fonte; });
        std::vector<plat::GridColumn> colunas;
        for (const auto& [campo, titulo] : d.colunas)
            colunas.emplace_back(QString::fromUtf8(campo), QString::fromUtf8(titulo), 110);
        grade->setColumns(colunas);
        grade->setDataSource(fonte);
        grade->setReadOnly(true);
        auto* barra = new QWidget(d.aba);
        auto* h = new QHBoxLayout(barra);
        h->setContentsMargins(0, 0, 0, 0);
        Satelite s{grade, d.query, {}};
        for (const auto& [nome, legenda] : d.botoes) {
            auto* b = new plat::SpeedButton(QString::fromLatin1(nome), QString::fromLatin1(legenda),
                                            barra);
            b->onClick = [](QWidget&) { informaCliente(kClienteAindaNao); };
            h->addWidget(b);
            s.botoes.push_back(b);
        }
        h->addStretch();
        // A double click changes the row through the modify button, when enabled.
        if (s.botoes.size() == 3) {
            plat::SpeedButton* modifica = s.botoes[1];
            grade->onDblClick = [modifica](QWidget&) {
                if (modifica->isEnabled())
                    modifica->click();
            };
        }
        auto* v = static_cast<QVBoxLayout*>(d.aba->layout());
        v->addWidget(barra);
        v->addWidget(grade, 1);
        satelites.push_back(s);
    }
    btnArquivo = new plat::SpeedButton(QStringLiteral("btnArquivo"), QStringLiteral("&Abrir Anexo"),
                                       tsOcorrencias);
    static_cast<QVBoxLayout*>(tsOcorrencias->layout())->addWidget(btnArquivo);
    btnArquivo->onClick = [this](QWidget&) { btnArquivoClick(); };
}

plat::DBGrid* TF_Entidade2_Cliente::satelite(const QString& grid) const {
    for (const Satelite& s : satelites) {
        if (s.grid->objectName() == grid)
            return s.grid;
    }
    return nullptr;
}

// ---------------------------------------------------------------- satellites

plat::SpeedButton* TF_Entidade2_Cliente::botaoSatelite(const QString& nome) const {
    for (const Satelite& s : satelites) {
        for (plat::SpeedButton* b : s.botoes) {
            if (b->objectName() == nome)
                return b;
        }
    }
    return nullptr;
}

void TF_Entidade2_Cliente::ligaSatelite(const char* grade, const char* menu,
                                        const std::vector<std::function<void()>>& acoes) {
    static const char* const kItens[][2] = {
        {"Adiciona", "Ins"}, {"Modifica", "Enter"}, {"Exclui", "Ctrl+Del"}};
    for (Satelite& s : satelites) {
        if (s.grid->objectName() != QLatin1String(grade))
            continue;
        auto* popup = new plat::PopupMenu(QString::fromLatin1(menu), s.grid);
        for (size_t i = 0; i < s.botoes.size() && i < acoes.size(); ++i) {
            plat::SpeedButton* b = s.botoes[i];
            const std::function<void()> acao = acoes[i];
            b->onClick = [acao](QWidget&) { acao(); };
            popup->addItem(QString::fromLatin1(menu) + QString::fromLatin1(kItens[i][0]),
                           QString::fromLatin1(kItens[i][0]), QString::fromLatin1(kItens[i][1]),
                           [b] {
                               if (b->isEnabled())
                                   b->click();
                           });
        }
        plat::attachPopup(s.grid, popup);
        return;
    }
}

// The satellites whose editors are built; the others keep their answer.
void TF_Entidade2_Cliente::ligaSatelitesProntos() {
    ligaSatelite("dbgGrupoCliente", "PopupMenu8",
                 {[this] { sbInsFamiliaGrupoClick(); }, [this] { sbEditFamiliaGrupoClick(); },
                  [this] { sbDelFamiliaGrupoClick(); }});
    dsGrupoCliente.listen([this](plat::DataEvent ev, plat::Field*) {
        if (ev == plat::DataEvent::Opened || ev == plat::DataEvent::Closed ||
            ev == plat::DataEvent::Scrolled || ev == plat::DataEvent::DataChanged)
            habilitaFamiliaGrupo();
    });
}

bool TF_Entidade2_Cliente::SalvaClienteAntes() {
    if (!qryCliente.editing())
        return true;
    return GravaCliente();
}

// The general enabling at show turned the credit tab's buttons on: only a
// pending request and a document not delivered yet can be acted on.
void TF_Entidade2_Cliente::habilitaBotoesCredito() {
    const bool pedidoPendente = Q_Limite.active() && !Q_Limite.isEmpty() &&
                                textoCliente(Q_Limite, "SITUACAO") == QLatin1String("P");
    if (!pedidoPendente)
        botaoSatelite(QStringLiteral("B_ExcluiLimite"))->setEnabled(false);
    const bool documentoPendente = Q_Documentacao.active() && !Q_Documentacao.isEmpty() &&
                                   campoCliente(Q_Documentacao, "DATA_ENTREGA").isNull();
    if (!documentoPendente) {
        for (const char* n : {"B_RegistrarDocumento", "B_ExcluiDocumento"})
            botaoSatelite(QString::fromLatin1(n))->setEnabled(false);
    }
}

void TF_Entidade2_Cliente::habilitaFamiliaGrupo() {
    const bool temLinha = qryGrupoCliente.active() && !qryGrupoCliente.isEmpty();
    for (const char* nome : {"sbEditFamiliaGrupo", "sbDelFamiliaGrupo"}) {
        if (plat::SpeedButton* b = botaoSatelite(QString::fromLatin1(nome)))
            b->setEnabled(temLinha && !somenteLeitura_);
    }
}

void TF_Entidade2_Cliente::sbInsFamiliaGrupoClick() {
    const bool salvo = SalvaClienteAntes();
    // The screen stays in editing whether or not the client was saved.
    editaSeNecessario();
    if (!salvo)
        return;
    ultimoGrupoGravado_.clear();
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Grupo>(this);
    try {
        editor->PreparaDetalhe(campoCliente(qryCliente, "CODIGO_CLIENTE").asFloat(), -1, true, -1);
        editor->showModal();
    } catch (...) {
        editor->release();
        abreSatelite(qryGrupoCliente);
        throw;
    }
    editor->release();
    abreSatelite(qryGrupoCliente);
}

void TF_Entidade2_Cliente::sbEditFamiliaGrupoClick() {
    const std::vector<plat::Value> lembrada = {
        campoCliente(qryGrupoCliente, "CODIGO_CLIENTE").value(),
        campoCliente(qryGrupoCliente, "CODIGO_FAMILIA").value(),
        campoCliente(qryGrupoCliente, "CODIGO_GRUPO").value()};
    ultimoGrupoGravado_.clear();
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Grupo>(this);
    // Back on the row: the saved pair when the editor changed it.
    const auto volta = [&] {
        const std::vector<plat::Value> chave =
            ultimoGrupoGravado_.empty() ? lembrada : ultimoGrupoGravado_;
        abreSatelite(qryGrupoCliente);
        if (!qryGrupoCliente.locate(QStringLiteral("CODIGO_CLIENTE;CODIGO_FAMILIA;CODIGO_GRUPO"),
                                    chave))
            qryGrupoCliente.last();
    };
    try {
        editor->PreparaDetalhe(lembrada[0].toDouble(), lembrada[1].toDouble(), false,
                               lembrada[2].toDouble());
        editor->showModal();
    } catch (...) {
        volta();
        editor->release();
        throw;
    }
    volta();
    editor->release();
}

void TF_Entidade2_Cliente::sbDelFamiliaGrupoClick() {
    if (plat::messageBox(QStringLiteral("Deseja excluir esta linha (família %1 e grupo %2)?")
                             .arg(textoCliente(qryGrupoCliente, "DESCRICAO_FAMILIA"),
                                  textoCliente(qryGrupoCliente, "DESCRICAO_GRUPO")),
                         QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Query del;
    del.setName(QStringLiteral("qryDelGrupoCliente"));
    del.sql().setText(QStringLiteral(
        "DELETE FROM TALDA_FIN.GRUPO_CLIENTE\n"
        " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND CODIGO_FAMILIA = :CODIGO_FAMILIA\n"
        "   AND CODIGO_GRUPO = :CODIGO_GRUPO"));
    for (const char* col : {"CODIGO_CLIENTE", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
        del.paramByName(QString::fromLatin1(col))
            .setValue(campoCliente(qryGrupoCliente, col).value());
    try {
        del.execSql();
    } catch (...) {
        abreSatelite(qryGrupoCliente);
        throw;
    }
    abreSatelite(qryGrupoCliente);
}

void TF_Entidade2_Cliente::AtualizaGridFamiliaGrupo(const plat::Value& cliente,
                                                    const plat::Value& familia,
                                                    const plat::Value& grupo) {
    ultimoGrupoGravado_ = {cliente, familia, grupo};
    qryGrupoCliente.close();
    qryGrupoCliente.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
    qryGrupoCliente.open();
    if (!qryGrupoCliente.locate(QStringLiteral("CODIGO_CLIENTE;CODIGO_FAMILIA;CODIGO_GRUPO"),
                                {cliente, familia, grupo}))
        qryGrupoCliente.last();
}

void TF_Entidade2_Cliente::FormCreate() {
    TF_DetailGrid2::FormCreate();
    PageControl1->setActivePage(tsDadosPessoais);
    MASK_CNPJ = frame::ConfigValue(QStringLiteral("mascara_cnpj")).toString();
    MASK_CPF = frame::ConfigValue(QStringLiteral("mascara_cpf")).toString();
    abreRegistro();
    FSolicitouAlteracaoCredito = false;
}

void TF_Entidade2_Cliente::abreRegistro() {
    qryCliente.close();
    qryCliente.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(detalhe().qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    qryCliente.open();
    for (plat::Query* q : {&qryLocalEntrega, &qryGrupoCliente, &Q_ParametroConta})
        abreSatelite(*q);
}

void TF_Entidade2_Cliente::RecarregaTela() {
    if (qryCliente.editing())
        qryCliente.cancel();
    abreRegistro();
    if (Q_ClienteRepresentante.active())
        abreSatelite(Q_ClienteRepresentante);
    FormShow();
}

void TF_Entidade2_Cliente::ConfirmaTransacaoEntidade() {
    detalhe().ConfirmaTransacaoEntidade();
}

void TF_Entidade2_Cliente::abreSatelite(plat::Query& q) {
    q.close();
    q.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(qryCliente.isEmpty() ? plat::Value()
                                       : campoCliente(qryCliente, "CODIGO_CLIENTE").value());
    q.open();
}

int TF_Entidade2_Cliente::configInt(const QString& coluna) {
    const plat::Value v = frame::ConfigValue(coluna);
    return v.isNull() ? 0 : int(v.toDouble());
}

int TF_Entidade2_Cliente::webserviceCep() {
    const plat::Field* f =
        detalhe().Q_ConfigTalda.findField(QStringLiteral("UTILIZA_WEBSERVICE_CEP"));
    if (f && detalhe().Q_ConfigTalda.active())
        return int(f->asInteger());
    return configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP"));
}

QString TF_Entidade2_Cliente::formaJuridica() {
    return textoCliente(detalhe().qryEntidade, "TIPO_ENTIDADE").left(1);
}

// ---------------------------------------------------------------- record events

void TF_Entidade2_Cliente::legendaDocumento(bool nDocumento) {
    TF_Entidade2_Detalhe& d = detalhe();
    const QString forma = formaJuridica();
    const int pais = int(textoCliente(d.Q_ConfigTalda, "CODIGO_PAIS_EMPRESA").toDouble());
    QString legenda;
    const auto regra = [&](const char* colNome, const char* colMascara, const QString& padrao,
                           const QString& mascara) {
        const QString nome = textoCliente(d.Q_ConfigTalda, colNome);
        if (pais != 55 && !nome.isEmpty()) {
            legenda = nome;
            dbeCGC->setEditMask(textoCliente(d.Q_ConfigTalda, colMascara));
        } else {
            legenda = padrao;
            if (pais == 55 || !d.Q_ConfigTalda.active())
                dbeCGC->setEditMask(mascara);
        }
    };
    if (forma == QLatin1String("J"))
        regra("NOMENCLATURA_REGISTRO_EXTERIOR", "EXTERIOR_MASCARA_PESSOA_JURID",
              QStringLiteral("CNPJ"), MASK_CNPJ);
    else if (forma == QLatin1String("F"))
        regra("EXTERIOR_NOMENCLATURA_FISICA", "EXTERIOR_MASCARA_PESSOA_FISICA",
              QStringLiteral("CPF"), MASK_CPF);
    else {
        legenda = nDocumento ? QStringLiteral("NºDocumento") : QStringLiteral("CNPJ/CPF");
        dbeCGC->setEditMask(QString());
    }
    Label5->setCaption(legenda);
    std::vector<plat::GridColumn> cols = dbgRede->columns();
    if (!cols.empty()) {
        cols[0].title = legenda;
        dbgRede->setColumns(cols);
    }
}

void TF_Entidade2_Cliente::qryClienteAfterOpen() {
    legendaDocumento(false);
    dbeCNPJMatriz->setEditMask(MASK_CNPJ);
    dbeUFCobranca->setInputMask(QStringLiteral(">AA;_"));
    for (const char* c : {"LIMITE_CREDITO", "LIMITE_CREDITO_AJUSTADO"}) {
        if (plat::Field* f = qryCliente.findField(QString::fromLatin1(c)))
            f->setDisplayFormat(QStringLiteral("###,###,##0.00"));
    }
    if (plat::Field* f = qryCliente.findField(QStringLiteral("DESCONTO_VENDA_ECF")))
        f->setDisplayFormat(QStringLiteral("##0.00"));
}

void TF_Entidade2_Cliente::qryClienteAfterInsert() {
    plat::DataSet& e = detalhe().qryEntidade;
    plat::DataSet& c = qryCliente;
    const auto copia = [&](const char* destino, const char* origem) {
        poeCliente(c, destino, campoCliente(e, origem).value());
    };
    copia("ID_ENTIDADE", "ID_ENTIDADE");
    copia("TIPO_PESSOA", "TIPO_ENTIDADE");
    copia("FONE", "FONE");
    copia("INSCRICAO_ESTADUAL", "RG_INSCRICAO");
    copia("NOME_FANTAZIA", "FANTASIA");
    copia("RAZAO_SOCIAL", "NOME");
    copia("ENDERECO", "ENDERECO");
    copia("NUMERO", "NUMERO");
    poeCliente(c, "DATA_CADASTRO", QDate::currentDate());
    copia("CNPJ_COBRANCA", "CPF_CNPJ");
    copia("CEP_COBRANCA", "CEP");
    copia("CIDADE_COBRANCA", "CIDADE");
    copia("ENDERECO_COBRANCA", "ENDERECO");
    copia("NUMERO_COBRANCA", "NUMERO");
    copia("BAIRRO_COBRANCA", "BAIRRO");
    copia("CAIXA_POSTAL_COBRANCA", "CAIXA_POSTAL");
    copia("FONE_COBRANCA", "FONE");
    copia("FAX_COBRANCA", "FAX");
    copia("E_MAIL_COBRANCA", "E_MAIL");
    poeCliente(c, "ESPECIE_PAGAMENTO", QStringLiteral("CO"));
    copia("CGC", "CPF_CNPJ");
    for (const char* col :
         {"CEP", "BAIRRO", "CIDADE", "UF", "FONE", "FAX", "E_MAIL", "CAIXA_POSTAL", "CONTATO"})
        copia(col, col);
    // The constant start values.
    for (const char* col : {"ORGAO_PUBLICO",
                            "BANDEJADO",
                            "INCLUIR_TAXA_ADICIONAL",
                            "PERMITIR_DESCONTO_ESPECIAL",
                            "REGIME_RICMS_DECRETO_49113",
                            "INCLUIR_TELEMARKETING",
                            "ISENTA_PEPS",
                            "CONSUMIDOR_FINAL",
                            "ISENTO_SUBSTITUICAO_TRIBUTARIA",
                            "EXIGE_INF_PEDIDO_COMPRA_XML",
                            "PERMITE_EXPEDIR_PROD_VENCIDO",
                            "CALCULA_ICMSST_ANTECIPADO",
                            "MOTIVO_ICMSST_ANTECIPADO",
                            "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
                            "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL",
                            "IMPRIMIR_PESO_PADRAO_DANFE",
                            "UTILIZA_DIAS_FIXOS_VENCIMENTO",
                            "COBRAR_FRETE_VENDA",
                            "BENEFICIO_PIS_COFINS",
                            "OBS_PIS_COFINS_BENEFICIO",
                            "EXPORTAR_MODULO_PDV",
                            "QUEBRA_NOTA_LINHA"})
        poeCliente(c, col, 0);
    poeCliente(c, "UTILIZA_PARAMETRO_EXPORTACAO", 1);
    poeCliente(c, "BLOQUEIO_AUTOMATICO", 1);
    poeCliente(c, "STATUS_COMPRA", 1);
    poeCliente(c, "FORMA_ANALISE_CREDITO", 1);
    poeCliente(c, "TIPO_TROCA", QStringLiteral("CH"));
    poeCliente(c, "ORIGEM", QStringLiteral("C"));
    const QDateTime oito(QDate(1899, 12, 30), QTime(8, 0));
    for (const char* col : {"COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO",
                            "COMPRA_QUI_HORARIO", "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO"})
        poeCliente(c, col, oito);
    poeCliente(c, "QUEBRA_NOTA_ITENS",
               frame::ConfigValue(QStringLiteral("CALCULO_FATURAMENTO")).toString() ==
                       QLatin1String("METODO_C")
                   ? 1
                   : 0);
    if (campoCliente(c, "PERCENTUAL_MORA_DIARIA").asFloat() == 0) {
        const plat::Value mora =
            valorCliente(QStringLiteral("SELECT PERCENTUAL_MORA_DIARIA FROM TALDA_FIN.PARAMETROS\n"
                                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                         {{QStringLiteral("CODIGO_EMPRESA"), frame::CurrentCompany()}});
        poeCliente(c, "PERCENTUAL_MORA_DIARIA", mora);
    }
    abaECF->habilitaDesabilitaECF(false);
}

// Checks and derived keys before the row is posted; a failure shows its
// message and abandons the post, leaving the record as it is.
void TF_Entidade2_Cliente::qryClienteBeforePost() {
    plat::DataSet& c = qryCliente;
    const auto vazio = [&](const char* col) { return textoCliente(c, col).trimmed().isEmpty(); };
    const auto numero = [&](const char* col) { return campoCliente(c, col).asFloat(); };
    const auto id = [](const QString& sql, const plat::Value& chave) {
        return valorCliente(sql, {{QStringLiteral("CHAVE"), chave}});
    };
    // 1. Sales region.
    const QString faturamento =
        frame::ConfigValue(QStringLiteral("Calculo_Faturamento")).toString();
    const QString regiao = dbeRegiaoVenda->text().trimmed();
    if (faturamento == QLatin1String("METODO_C") &&
        (regiao.isEmpty() || regiao == QLatin1String("0"))) {
        avisoCliente(QStringLiteral("É necessário incluir a região de venda"));
        abortaCliente();
    }
    // 2. Client type id.
    if (numero("CODIGO_TIPO_CLIENTE") != 0) {
        const plat::Value v =
            id(QStringLiteral("SELECT SEQUENCIAL_TIPO_CLIENTE FROM "
                              "TALDA_FIN.TIPO_CLIENTE WHERE CODIGO_TIPO_CLIENTE = "
                              ":CHAVE"),
               campoCliente(c, "CODIGO_TIPO_CLIENTE").value());
        if (!v.isNull())
            poeCliente(c, "SEQUENCIAL_TIPO_CLIENTE", v);
    }
    // 3. Items per invoice.
    const double totalItens = frame::ConfigValue(QStringLiteral("Total_Itens_Nota")).toDouble();
    if (numero("QUEBRA_NOTA_ITENS") == 1 && numero("TOTAL_ITENS_QUEBRA") > totalItens) {
        avisoCliente(QStringLiteral("O total de itens para quebra da Nota Fiscal não pode "
                                    "ultrapassar ") +
                     QString::number(qint64(totalItens)) + QLatin1Char('!'));
        poeCliente(c, "TOTAL_ITENS_QUEBRA", 0);
        abortaCliente();
    }
    if (numero("QUEBRA_NOTA_ITENS") == 0 && numero("TOTAL_ITENS_QUEBRA") > 0)
        poeCliente(c, "TOTAL_ITENS_QUEBRA", 0);
    // 4. Situation.
    if (campoCliente(c, "CODIGO_SITUACAO").isNull()) {
        erroCliente(QStringLiteral("Atenção! Informe o campo Situação na aba Dados Pessoais."));
        abortaCliente();
    }
    {
        const plat::Value v =
            id(QStringLiteral("SELECT SEQUENCIAL_SITUACAO_CLIENTE FROM "
                              "TALDA_FIN.SITUACAO_CLIENTE WHERE CODIGO_SITUACAO = "
                              ":CHAVE"),
               campoCliente(c, "CODIGO_SITUACAO").asString());
        poeCliente(c, "SEQUENCIAL_SITUACAO_CLIENTE", v.isNull() ? plat::Value(0) : v);
    }
    // 5. Cities.
    const QString cidadeDoCep = QStringLiteral(
        "SELECT C.ID_CIDADE FROM TALDA_FIN.CIDADE C JOIN TALDA_FIN.CEP ON CEP.CODIGO_CIDADE = "
        "C.ID_CIDADE WHERE CEP.CEP = :CHAVE");
    for (const auto& [cep, destino] :
         {std::pair{"CEP", "CODIGO_CIDADE"}, std::pair{"CEP_COBRANCA", "CODIGO_CIDADE_COBRANCA"}}) {
        const plat::Value v = id(cidadeDoCep, textoCliente(c, cep));
        poeCliente(c, destino, v.isNull() ? plat::Value(0) : v);
    }
    // 6. Registration type.
    const QString tipoCadastro = dbeTipoCadastro->text().trimmed();
    if (tipoCadastro.isEmpty()) {
        poeCliente(c, "ID_TIPO_CADASTRO", plat::Value());
    } else {
        const plat::Value achado = id(QStringLiteral("SELECT ID_TIPO_CADASTRO FROM "
                                                     "TALDA_FIN.TIPO_CADASTRO WHERE CAST(CODIGO AS "
                                                     "varchar) = :CHAVE"),
                                      tipoCadastro);
        if (achado.isNull()) {
            plat::messageDlg(QStringLiteral("Tipo Cadastro não encontrado!"),
                             plat::MsgType::Information, plat::Btn::Ok);
            if (dbeTipoCadastro->isVisible() && dbeTipoCadastro->isEnabled())
                dbeTipoCadastro->setFocus();
            abortaCliente();
        }
        if (achado.toDouble() != numero("ID_TIPO_CADASTRO")) {
            const plat::Value codigo = valorCliente(
                QStringLiteral(
                    "SELECT CAST(T.CODIGO AS varchar) FROM TALDA_FIN.TIPO_CADASTRO_USUARIO U\n"
                    "  JOIN TALDA_FIN.TIPO_CADASTRO T ON T.ID_TIPO_CADASTRO = "
                    "U.ID_TIPO_CADASTRO\n"
                    " WHERE CAST(T.CODIGO AS varchar) = :CODIGO AND U.USUARIO = "
                    "SESSION_USER"),
                {{QStringLiteral("CODIGO"), tipoCadastro}});
            if (codigo.toString() != tipoCadastro)
                avisoCliente(
                    QStringLiteral("Você não possui Permissão para Alterar o Tipo Cadastro!"));
            else
                poeCliente(c, "ID_TIPO_CADASTRO", achado);
        }
    }
    // 7. A registration type is required under credit approval.
    if (configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) == 1 && vazio("ID_TIPO_CADASTRO")) {
        avisoCliente(QStringLiteral("Preencher o campo Tipo Cadastro !"));
        abortaCliente();
    }
    // 8. Delivery sector.
    if (numero("CODIGO_SETOR_ENTREGA") != 0) {
        const plat::Value v =
            id(QStringLiteral("SELECT ID_SETOR_ENTREGA FROM TALDA_VEN.SETOR_ENTREGA "
                              "WHERE CODIGO_SETOR_ENTREGA = :CHAVE"),
               campoCliente(c, "CODIGO_SETOR_ENTREGA").value());
        if (!v.isNull())
            poeCliente(c, "ID_SETOR_ENTREGA", v);
    }
    // 9. Ledger account.
    if (campoCliente(c, "CONTA").isNull()) {
        poeCliente(c, "CODIGO_CONTA_CONTABIL", plat::Value());
    } else {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT CODIGO_CONTA_CONTABIL, ATIVA,\n"
            "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) AS POSSUI_FILHOS\n"
            "  FROM TALDA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA LIMIT 1"));
        q.paramByName(QStringLiteral("CONTA")).setValue(campoCliente(c, "CONTA").value());
        q.open();
        const auto focaConta = [this] {
            if (dbeConta->isVisible() && dbeConta->isEnabled())
                dbeConta->setFocus();
        };
        if (q.isEmpty()) {
            erroCliente(QStringLiteral("Conta Contábil não cadastrada!"));
            focaConta();
            abortaCliente();
        }
        if (campoCliente(q, "ATIVA").asInteger() == 0) {
            erroCliente(QStringLiteral("Conta Contábil informada está desativada!"));
            focaConta();
            abortaCliente();
        }
        if (campoCliente(q, "POSSUI_FILHOS").asFloat() > 0) {
            erroCliente(QStringLiteral("A conta contábil não é do último nível !"));
            abortaCliente();
        }
        poeCliente(c, "CODIGO_CONTA_CONTABIL", campoCliente(q, "CODIGO_CONTA_CONTABIL").value());
    }
    // 10. Price table of the current company (the company bound, not written in).
    poeCliente(
        c, "SEQUENCIAL_TABELA_PRECO",
        valorCliente(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM TALDA_VEN.TABELA_PRECO\n"
                                    " WHERE NUMERO_TABELA = :NUMERO_TABELA\n"
                                    "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA LIMIT 1"),
                     {{QStringLiteral("NUMERO_TABELA"), campoCliente(c, "NUMERO_TABELA").value()},
                      {QStringLiteral("CODIGO_EMPRESA"), frame::CurrentCompany()}}));
    // 11. Commercial information.
    const bool vendaAberta = Q_ParametrosVenda.active() && !Q_ParametrosVenda.isEmpty();
    if (vendaAberta &&
        campoCliente(Q_ParametrosVenda, "OBRIG_INF_ADIC_PRE_CADASTRO").asInteger() == 1) {
        plat::Query q;
        q.setName(QStringLiteral("Q_ValidaTipoAtendimento"));
        q.sql().setText(
            QStringLiteral("SELECT 1 FROM TALDA_VEN.TIPO_ATENDIMENTO_ITEM\n"
                           " WHERE ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO\n"
                           "   AND NVL(ID_CLIENTE_METRAGEM, 0) = :ID_CLIENTE_METRAGEM\n"
                           "   AND NVL(ID_CLIENTE_FUNCIONARIOS, 0) = :ID_CLIENTE_FUNCIONARIOS\n"
                           "   AND NVL(ID_CLIENTE_NIVEIS, 0) = :ID_CLIENTE_NIVEIS\n"
                           "   AND BANDEJADO = :BANDEJADO"));
        for (const char* p : {"ID_TIPO_ATENDIMENTO", "ID_CLIENTE_METRAGEM",
                              "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"})
            q.paramByName(QString::fromLatin1(p)).setValue(numero(p));
        q.open();
        if (q.isEmpty()) {
            avisoCliente(
                QStringLiteral("Dados da Aba \"Informações Comerciais\" não Conferem!\r\n"
                               "Verifique o Cadastro de Tipo de Atendimento."));
            abortaCliente();
        }
        if (numero("ID_CANAL_VENDAS") == 0) {
            avisoCliente(
                QStringLiteral("Canal de Vendas não localizado para o Tipo de Cliente e "
                               "Tipo de Atendimento, Verifique o Cadastro Tipo Cliente!"));
            abortaCliente();
        }
    }
    // 12. Freight.
    if (numero("COBRAR_FRETE_VENDA") == 1) {
        const QString modalidade = textoCliente(c, "CODIGO_MODALIDADE_FRETE").trimmed();
        if (modalidade != QLatin1String("0") && modalidade != QLatin1String("3")) {
            avisoCliente(
                QStringLiteral("Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."));
            abortaCliente();
        }
    }
    // 13. Receiving hours.
    if (vendaAberta &&
        campoCliente(Q_ParametrosVenda, "OBRIGA_INF_HORARIO_RECEBIMENTO").asInteger() == 1 &&
        vazio("HORARIO_RECEBIMENTO")) {
        erroCliente(
            QStringLiteral("Atenção! Informe o campo Horário Recebimento na aba Preferências."));
        PageControl1->setActivePage(tsPreferencias);
        if (dbeHorarioRecebimento->isVisible() && dbeHorarioRecebimento->isEnabled())
            dbeHorarioRecebimento->setFocus();
        abortaCliente();
    }
    // 14. Expedition file by e-mail.
    if (numero("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL") == 1 && numero("ID_LAYOUT_ARQUIVO_EXP_REC") == 0) {
        informaCliente(QStringLiteral(
            "Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é "
            "necessário informar o Layout! Por favor, verifique os campos na aba Preferências!"));
        abortaCliente();
    }
    // 15. Fixed due days.
    if (numero("UTILIZA_DIAS_FIXOS_VENCIMENTO") != 1) {
        for (const char* col :
             {"DIAS_VENCIMENTO_PERMITIDOS", "TIPO_DIAS_PERMITIDOS", "DIAS_SEMANA_PERMITIDOS"})
            poeCliente(c, col, plat::Value());
    } else if (textoCliente(c, "TIPO_DIAS_PERMITIDOS") != QLatin1String("M")) {
        if (vazio("DIAS_SEMANA_PERMITIDOS")) {
            informaCliente(
                QStringLiteral("É Necessário informar os dias da semana para o vencimento!"));
            abortaCliente();
        }
        poeCliente(c, "DIAS_VENCIMENTO_PERMITIDOS", plat::Value());
    } else {
        if (vazio("DIAS_VENCIMENTO_PERMITIDOS")) {
            informaCliente(QStringLiteral("É Necessário informar os dias de vencimento!"));
            abortaCliente();
        }
        poeCliente(c, "DIAS_SEMANA_PERMITIDOS", plat::Value());
    }
}

void TF_Entidade2_Cliente::qryClienteUpdateError(const plat::DbError& e,
                                                 plat::DataSet::UpdateAction& action) {
    const QString texto = e.serverMessage() + QLatin1Char(' ') + e.qualifiedConstraintName();
    const auto tem = [&](const char* nome) {
        return texto.contains(QString::fromLatin1(nome), Qt::CaseInsensitive);
    };
    if (tem("TALDA_FIN.FIN0010_0051")) {
        mensagemCliente(QStringLiteral("A situação do cliente não pode ser nula."));
        PageControl1->setActivePage(tsDadosPessoais);
        if (DBESITUACAO->isVisible() && DBESITUACAO->isEnabled())
            DBESITUACAO->setFocus();
    } else if (tem("TALDA_FIN.FIN0010_0060")) {
        mensagemCliente(QStringLiteral("O tipo de troca não pode estar indefinido."));
        PageControl1->setActivePage(tsPreferencias);
    } else if (tem("TALDA_FIN.FIN0010_0057")) {
        mensagemCliente(QStringLiteral("A espécie de pagamento não pode estar indefinida."));
        PageControl1->setActivePage(tsPreferencias);
    } else {
        erroCliente(QStringLiteral("Erro durante a gravação dos dados.\r") + e.serverMessage());
    }
    action = plat::DataSet::UpdateAction::Abort;
}

void TF_Entidade2_Cliente::dsClienteDataChange() {
    if (!qryCliente.active())
        return;
    const plat::Value matriz =
        qryCliente.isEmpty() ? plat::Value() : campoCliente(qryCliente, "CGC_MATRIZ").value();
    if (qryMatriz.active() &&
        qryMatriz.paramByName(QStringLiteral("matriz")).value().toString() == matriz.toString()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        qryMatriz.close();
        qryMatriz.paramByName(QStringLiteral("matriz")).setValue(matriz);
        qryMatriz.open();
        qryFilial.close();
        qryFilial.paramByName(QStringLiteral("CGC_MATRIZ"))
            .setValue(qryMatriz.isEmpty() ? plat::Value()
                                          : campoCliente(qryMatriz, "CGC_MATRIZ").value());
        qryFilial.open();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TF_Entidade2_Cliente::editaSeNecessario() {
    if (!qryCliente.editing())
        qryCliente.edit();
}

// ---------------------------------------------------------------- show

void TF_Entidade2_Cliente::FormShow() {
    TF_Entidade2_Detalhe& d = detalhe();
    const plat::Value empresa = frame::CurrentCompany();
    // 1.
    Q_ValidaPanel.close();
    Q_ValidaPanel.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_ValidaPanel.open();
    // 2.
    legendaDocumento(true);
    // 3.
    const bool dependentes = configInt(QStringLiteral("CONTROLA_DEPENDENTE")) == 1;
    tsDependentes->setTabVisible(dependentes);
    tsInformacoes->setTabVisible(configInt(QStringLiteral("CLIENTE_FORNECEDOR")) == 1);
    if (dependentes)
        abreSatelite(Q_Dependentes);
    // 4.
    for (plat::Query* q :
         {&Q_Bloqueio, &Q_Instrucao_Cliente, &Q_Especie_Cobranca, &Q_Ocorrencia,
          &Q_Entidade2_Proprietario, &Q_Entidade2_Fornecedor, &Q_Entidade2_Informacao,
          &Q_Cliente_Linha, &Q_Modelo_Etiqueta, &Q_Categoria_Pedido_Cliente, &qryContatoCliente,
          &Q_Secao, &Q_CategoriaSaida, &qryCND, &Q_CNAECliente})
        abreSatelite(*q);
    Q_Tipo_Entidade.close();
    Q_Tipo_Entidade.paramByName(QStringLiteral("CODIGO_TIPO_ENTIDADE")).setValue(2);
    Q_Tipo_Entidade.open();
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_Parametros.open();
    const bool aprovacao = configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) == 1;
    if (aprovacao) {
        abreSatelite(Q_Limite);
        abreSatelite(Q_Documentacao);
    }
    // 5.
    dbeSuframa->setReadOnly(false);
    dbeSuframa->setEnabled(true);
    if (!qryCliente.isEmpty() &&
        textoCliente(qryCliente, "CODIGO_SITUACAO") != QLatin1String("0") &&
        !textoCliente(qryCliente, "CODIGO_SITUACAO").isEmpty())
        DBESITUACAOExit();
    // 6.
    if (PermiteAlterarRegiao() && dbeRegiaoVenda->isEnabled() && isVisible())
        dbeRegiaoVenda->setFocus();
    // 7.
    PageControl1->setActivePage(tsDadosPessoais);
    // 8.
    if (qryCliente.isEmpty() || textoCliente(qryCliente, "ORIGEM").isEmpty()) {
        if (qryCliente.isEmpty())
            qryCliente.insert();
        else
            qryCliente.edit();
        poeCliente(qryCliente, "ORIGEM", QStringLiteral("C"));
    }
    // 9.
    if (textoCliente(qryCliente, "ORIGEM") != QLatin1String("C")) {
        frame::SetControlsEnabled(this, false);
        cbIncluirTaxaAdicional->setEnabled(false);
        B_Sair->setEnabled(true);
    } else {
        frame::SetControlsEnabled(this, true);
        if (!PermiteAlterarRegiao())
            sbPesquisaRegiao->setEnabled(false);
        cbIncluirTaxaAdicional->setEnabled(true);
    }
    // 10.
    if (qryCliente.state() == plat::DataSet::State::Insert) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblSituacao, DBESITUACAO, sbPesquisaSituacao})
            w->setEnabled(true);
        DBESITUACAO->setColor(kClienteJanela);
    } else {
        HabilitaSituacao(campoCliente(qryCliente, "ID_ENTIDADE").asFloat());
    }
    // 11.
    TbSCredito->setTabVisible(aprovacao);
    if (aprovacao) {
        const bool pendente =
            !Q_Limite.isEmpty() && textoCliente(Q_Limite, "SITUACAO") == QLatin1String("P");
        if (plat::SpeedButton* b =
                findChild<plat::SpeedButton*>(QStringLiteral("B_AdicionaLimite")))
            b->setEnabled(!pendente);
        if (plat::SpeedButton* b = findChild<plat::SpeedButton*>(QStringLiteral("B_ExcluiLimite")))
            b->setEnabled(pendente);
        const bool entregue =
            !Q_Documentacao.isEmpty() && !campoCliente(Q_Documentacao, "DATA_ENTREGA").isNull();
        for (const char* n : {"B_RegistrarDocumento", "B_ExcluiDocumento"}) {
            if (plat::SpeedButton* b = findChild<plat::SpeedButton*>(QString::fromLatin1(n)))
                b->setEnabled(!entregue);
        }
    }
    // 12.
    const bool agri =
        frame::RamoAtividadeEmpresa(qint64(empresa.toDouble())) == QLatin1String("AGRI");
    if (agri) {
        Q_Propriedade.close();
        Q_Propriedade.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(campoCliente(d.qryEntidade, "ID_ENTIDADE").value());
        Q_Propriedade.open();
    }
    tsPropriedades->setTabVisible(agri);
    // 13.
    cbIncluirTelemarketing->setEnabled(!cbIncluirTelemarketing->checked());
    // 14.
    const bool juridica = formaJuridica() == QLatin1String("J");
    lblInscricaoMunicipal->setVisible(juridica);
    dbeInscricaoMunicipal->setVisible(juridica);
    // 15.
    if (textoCliente(qryCliente, "TIPO_PESSOA") == QLatin1String("E"))
        HabilitaEnderecoCobranca(true);
    else
        HabilitaEnderecoCobranca(webserviceCep() == 0);
    // 16.
    {
        const plat::Value direito = valorCliente(
            QStringLiteral("SELECT I.ALTERA_CNPJ_MATRIZ FROM TALDA_VEN.ITEM_SETUP_ENTIDADE I\n"
                           "  JOIN TALDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = "
                           "I.ID_TIPO_ENTIDADE\n"
                           "  JOIN TALDA_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = "
                           "I.ID_SETUP_ENTIDADE\n"
                           " WHERE S.USERNAME = SESSION_USER AND T.CODIGO_TIPO_ENTIDADE = 1"),
            {});
        const bool pode = !direito.isNull() && direito.toDouble() == 1;
        dbeCNPJMatriz->setReadOnly(!pode);
        dbeCNPJMatriz->setColor(pode ? kClienteJanela : kClienteBotao);
    }
    // 17.
    tsECF->setTabVisible(
        !valorCliente(QStringLiteral("SELECT 1 FROM TALDA_PDV.PARAMETRO_EMPRESA LIMIT 1"), {})
             .isNull());
    edtRotaExit();
    abaECF->habilitaDesabilitaECF(campoCliente(qryCliente, "EXPORTAR_MODULO_PDV").asInteger() == 1);
    vIdTipoAtendimentoOld = campoCliente(qryCliente, "ID_TIPO_ATENDIMENTO").asFloat();
    vCodigoTipoClienteOld = campoCliente(qryCliente, "CODIGO_TIPO_CLIENTE").asFloat();
    Q_ParametrosVenda.close();
    Q_ParametrosVenda.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_ParametrosVenda.open();
    // 18.
    if (campoCliente(d.qryEntidade, "ATIVA").asInteger() != 0) {
        frame::SetControlsEnabled(this, true);
        cbExportarModuloPDV->setEnabled(true);
        B_Grava->setEnabled(false);
    } else {
        frame::SetControlsEnabled(this, false);
        cbExportarModuloPDV->setEnabled(false);
        B_Sair->setEnabled(true);
    }
    // 19.
    abreSatelite(Q_TabelaPreco);
    Q_ModalidadeFrete.close();
    Q_ModalidadeFrete.open();
    // 20.
    if (d.rbCliente->checked()) {
        regraPainelCredito();
        if (!qryCliente.editing()) {
            qryCliente.edit();
            const plat::Field& limite = campoCliente(qryCliente, "LIMITE_CREDITO");
            if (!limite.isNull() && limite.asFloat() > 0)
                poeCliente(qryCliente, "INFO_SITUACAO", QStringLiteral("Aprovado"));
            else if (limite.isNull() || limite.asFloat() == 0)
                poeCliente(qryCliente, "INFO_SITUACAO", QStringLiteral("Pendente"));
        }
        DBE_LimiteCliente->setEnabled(false);
        B_SolicitarCredito->setEnabled(
            !Q_ValidaPanel.isEmpty() &&
            campoCliente(Q_ValidaPanel, "SOLICITAR_CREDITO").asInteger() == 1);
    }
    // 21.
    regraPainelCredito();
    // 22.
    const bool terceiros =
        textoCliente(d.Q_ConfigTalda, "ANALISE_CREDITO_TERCEIROS").toDouble() != 0;
    dbeFormaAnaliseCredito->setEnabled(terceiros);
    btnFormaAnaliseCredito->setEnabled(terceiros);
    cbConsumidorFinal->setEnabled(configInt(QStringLiteral("ATUALIZA_CONSUMIDOR_FINAL")) == 0);
    // 23.
    abreSatelite(Q_CNAECliente);
    Q_HorarioRecebimento.close();
    Q_HorarioRecebimento.open();
    V_SequencialTipoCliente_OLD = campoCliente(qryCliente, "SEQUENCIAL_TIPO_CLIENTE").asFloat();
    V_UtilizaTabelaPrecoPadrao =
        campoCliente(qryCliente, "UTILIZA_TABELA_PRECO_PADRAO").asInteger() == 1;
    abaPreferencias->aoMostrar();
    B_Grava->setEnabled(editando());
    habilitaLinhasContasCND();
    // The general enabling above turned every button on; an empty list has
    // nothing to change, and the credit tab's rows decide its buttons.
    habilitaFamiliaGrupo();
    habilitaBotoesCredito();

    if (somenteLeitura_) {
        // Nothing to save: the record is left as it was read.
        if (qryCliente.editing())
            qryCliente.cancel();
        frame::SetControlsEnabled(this, false);
        B_Sair->setEnabled(true);
        B_Grava->setEnabled(false);
        liberaMapas();
    }
}

void TF_Entidade2_Cliente::liberaMapas() {
    btnMapsPrincipal->setEnabled(true);
    btnMapsCobranca->setEnabled(true);
}

// The panel and the request button: the panel follows the credit-analysis
// switch; the button is offered only to a user who may request credit, and
// taken away again when the client has nothing to show.
void TF_Entidade2_Cliente::regraPainelCredito() {
    const bool temLinha = Q_ValidaPanel.active() && !Q_ValidaPanel.isEmpty();
    const bool ativo =
        temLinha && campoCliente(Q_ValidaPanel, "ATIVAR_CONTROLE_ANALI_CREDITO").asInteger() == 1;
    const bool solicita =
        temLinha && campoCliente(Q_ValidaPanel, "SOLICITAR_CREDITO").asInteger() == 1;
    panLimiteCredito->setVisible(ativo);
    panAbaixoCredito->move(panAbaixoCredito->x(), ativo ? 239 : 216);
    bool habilita = solicita;
    if (campoCliente(qryCliente, "INFO_SITUACAO").isNull() &&
        campoCliente(qryCliente, "LIMITE_CREDITO").isNull() &&
        campoCliente(qryCliente, "LIMITE_CREDITO_AJUSTADO").isNull())
        habilita = false;
    B_SolicitarCredito->setEnabled(habilita);
    FGuardaValorCredito = DBE_LimiteCliente->text();
}

// ---------------------------------------------------------------- save and close

void TF_Entidade2_Cliente::B_GravaClick() {
    if (somenteLeitura_)
        return;
    ExecutaOnExit();
    // 1.
    FSolicitouAlteracaoCredito = DBE_LimiteCliente->text() != FGuardaValorCredito;
    // 2.
    if (Q_TabelaPreco.editing())
        Q_TabelaPreco.post();
    // 3.
    if (webserviceCep() == 1 && !CEPCadastrado(textoCliente(qryCliente, "CEP_COBRANCA"))) {
        PageControl1->setActivePage(tsEnderecoCobranca);
        if (dbeCEP->isEnabled())
            dbeCEP->setFocus();
        return;
    }
    // 4., 5.
    if (!ValidaCNPJMatriz() || !GravaCliente())
        return;
    // 6.
    if (FSolicitouAlteracaoCredito)
        InsereLimiteCredito(qryCliente);
    // 7.
    setModalResult(plat::mrOk);
}

bool TF_Entidade2_Cliente::GravaCliente() {
    TF_Entidade2_Detalhe& d = detalhe();
    plat::DataSet& e = d.qryEntidade;
    // 1.
    inserindoNovo = false;
    if (qryCliente.state() == plat::DataSet::State::Insert) {
        frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CLIENTE"));
        poeCliente(qryCliente, "CODIGO_CLIENTE", campoCliente(e, "CODIGO_ENTIDADE").value());
        inserindoNovo = true;
    }
    // 2.
    TEntidade entidade;
    d.PegaDadosEntidade(entidade);
    // 3.
    editaSeNecessario();
    poeCliente(qryCliente, "ID_ENTIDADE", campoCliente(e, "ID_ENTIDADE").value());
    poeCliente(qryCliente, "TIPO_PESSOA", campoCliente(e, "TIPO_ENTIDADE").value());
    for (const char* col : {"UF", "CEP", "CIDADE", "FONE", "ENDERECO", "NUMERO"})
        poeCliente(qryCliente, col, campoCliente(e, col).value());
    poeCliente(qryCliente, "INSCRICAO_ESTADUAL", campoCliente(e, "RG_INSCRICAO").value());
    poeCliente(qryCliente, "NOME_FANTAZIA", campoCliente(e, "FANTASIA").value());
    poeCliente(qryCliente, "RAZAO_SOCIAL", campoCliente(e, "NOME").value());
    // The billing postcode is checked before anything is written, so a
    // refused postcode leaves the database as it was.
    const QString cepCobranca = textoCliente(qryCliente, "CEP_COBRANCA");
    if (webserviceCep() != 1) {
        const bool estrangeira = d.dbrgFormaJuridica->itemIndex() == 2;
        if (!estrangeira &&
            valorCliente(QStringLiteral("SELECT 1 FROM TALDA_FIN.CEP P JOIN TALDA_FIN.CIDADE C\n"
                                        "    ON C.CODIGO = P.CODIGO_CIDADE\n"
                                        " WHERE P.CEP = :CEP LIMIT 1"),
                         {{QStringLiteral("CEP"), cepCobranca}})
                .isNull()) {
            avisoCliente(QStringLiteral("CEP não encontrado!"));
            return false;
        }
    } else if (d.F_CEP && d.F_CEP->Consulta(cepCobranca) != 0 &&
               textoCliente(qryCliente, "TIPO_PESSOA") != QLatin1String("E")) {
        erroCliente(QStringLiteral("CEP não encontrado!"));
        return false;
    }
    // 4.
    try {
        qryCliente.post();
        qryCliente.applyUpdates();
        plat::Query relac;
        relac.setName(QStringLiteral("qryRelacEntidade"));
        relac.sql().setText(QStringLiteral(
            "SELECT ID_RELACIONAMENTO_ENTIDADE FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE\n"
            " WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = "
            ":ID_TIPO_ENTIDADE"));
        const plat::Value idEntidade = campoCliente(e, "ID_ENTIDADE").value();
        const plat::Value idTipo =
            d.Q_Parametro_Setup.fieldByName(QStringLiteral("Cliente")).value();
        relac.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
        relac.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(idTipo);
        relac.open();
        if (relac.isEmpty()) {
            plat::Query ins;
            ins.setName(QStringLiteral("qryInsRelacEntidade"));
            ins.sql().setText(QStringLiteral(
                "INSERT INTO TALDA_VEN.RELACIONAMENTO_ENTIDADE\n"
                "  (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)\n"
                "VALUES (:ID_RELACIONAMENTO_ENTIDADE, :ID_ENTIDADE, :ID_TIPO_ENTIDADE)"));
            ins.paramByName(QStringLiteral("ID_RELACIONAMENTO_ENTIDADE"))
                .setValue(plat::Value(frame::NextSequenceValue(
                    QStringLiteral("TALDA_VEN.SQ_RELACIONAMENTO_ENTIDADE"))));
            ins.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
            ins.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(idTipo);
            ins.execSql();
        }
        relac.close();
    } catch (const plat::SilentAbort&) {
        editaSeNecessario();
        return false;
    } catch (...) {
        editaSeNecessario();
        throw;
    }
    // 5.
    qryCliente.commitUpdates();
    // 6.
    if (inserindoNovo && entidade.TipoPessoa == QLatin1String("J")) {
        const double codigo = campoCliente(qryCliente, "CODIGO_CLIENTE").asFloat();
        d.ConsultarDadosSefaz(textoCliente(qryCliente, "CGC"), textoCliente(qryCliente, "UF"),
                              codigo, codigo, Consulta);
    }
    return true;
}

bool TF_Entidade2_Cliente::fechamentoPermitido() {
    TF_Entidade2_Detalhe& d = detalhe();
    const QDateTime cadastro = campoCliente(d.qryEntidade, "DATA_CADASTRO").asDateTime();
    if (!cadastro.isValid() || cadastro.date() <= QDate(2004, 1, 5))
        return true;
    plat::Query t;
    t.sql().setText(QStringLiteral(
        "SELECT NVL(PROPRIETARIO, 0) AS PROPRIETARIO, NVL(AGENTE_VENDA, 0) AS AGENTE_VENDA\n"
        "  FROM TALDA_FIN.TIPO_CADASTRO WHERE CAST(ID_TIPO_CADASTRO AS varchar) = :ID"));
    t.paramByName(QStringLiteral("ID")).setValue(dbeTipoCadastro->text().trimmed());
    t.open();
    if (t.isEmpty() || (campoCliente(t, "PROPRIETARIO").asInteger() != 1 &&
                        campoCliente(t, "AGENTE_VENDA").asInteger() != 1))
        return true;
    const plat::Value codigo = campoCliente(qryCliente, "CODIGO_CLIENTE").value();
    const auto temLinha = [&](const QString& tabela, const QString& chave) {
        return !valorCliente(QStringLiteral("SELECT 1 FROM ") + tabela +
                                 QStringLiteral(" WHERE CODIGO_CLIENTE = :CODIGO AND ") + chave +
                                 QStringLiteral(" IS NOT NULL AND CAST(") + chave +
                                 QStringLiteral(" AS varchar) <> '0' LIMIT 1"),
                             {{QStringLiteral("CODIGO"), codigo}})
                    .isNull();
    };
    if (campoCliente(qryCliente, "CODIGO_TIPO_CLIENTE").asFloat() != 14 &&
        !temLinha(QStringLiteral("TALDA_FIN.CLIENTE_PROPRIETARIO"),
                  QStringLiteral("ID_CLIENTE_PROPRIETARIO"))) {
        avisoCliente(QStringLiteral("É necessário incluir o proprietário"));
        return false;
    }
    if (!temLinha(QStringLiteral("TALDA_FIN.CLIENTE_REPRESENTANTE"),
                  QStringLiteral("ID_CLIENTE_REPRESENTANTE"))) {
        avisoCliente(QStringLiteral("É necessário incluir o Agente de Venda!"));
        return false;
    }
    return true;
}

void TF_Entidade2_Cliente::FormCloseQuery(bool& canClose) {
    if (somenteLeitura_)
        return;
    if (qryCliente.editing()) {
        switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"),
                                 QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                                 plat::Btn::YesNoCancel)) {
            case plat::mrYes:
                ExecutaOnExit();
                if (!GravaCliente()) {
                    canClose = false;
                    return;
                }
                break;
            case plat::mrNo:
                break;
            default:
                canClose = false;
                return;
        }
    }
    if (!fechamentoPermitido())
        canClose = false;
}

void TF_Entidade2_Cliente::FormClose(plat::CloseAction&) {
    qryCEP.close();
    qryCidade.close();
    qryFilial.close();
    qryGrupoCliente.close();
    qryLocalEntrega.close();
    DBE_LimiteCliente->setEnabled(false);
    B_SolicitarCredito->setEnabled(false);
}

void TF_Entidade2_Cliente::FormDestroy() {
    if (F_Entidade2_Cliente == this)
        F_Entidade2_Cliente = nullptr;
}

// ---------------------------------------------------------------- operations

bool TF_Entidade2_Cliente::CEPCadastrado(const QString& cep) {
    if (textoCliente(qryCliente, "TIPO_PESSOA") == QLatin1String("E"))
        return true;
    if (cep.trimmed().isEmpty())
        return false;
    qryCEP.close();
    qryCEP.paramByName(QStringLiteral("CEP")).setAsString(cep);
    qryCEP.open();
    const bool achou = !qryCEP.isEmpty();
    qryCEP.close();
    if (!achou)
        informaCliente(QStringLiteral("O CEP %1 não está cadastrado.").arg(cep));
    return achou;
}

bool TF_Entidade2_Cliente::ValidaCNPJMatriz() {
    const QString matriz = textoCliente(qryCliente, "CGC_MATRIZ").trimmed();
    if (textoCliente(qryCliente, "TIPO_PESSOA") != QLatin1String("J") || matriz.isEmpty())
        return true;
    const QString valido = valorCliente(QStringLiteral("SELECT TALDA_MAT.CNPJ(:cnpj) AS VALIDO"),
                                        {{QStringLiteral("cnpj"), matriz}})
                               .toString();
    if (valido == QLatin1String("N") || matriz == QLatin1String("99.999.999/9999-99")) {
        informaCliente(QStringLiteral("CNPJ Matriz inválido! "));
        return false;
    }
    return true;
}

void TF_Entidade2_Cliente::HabilitaSituacao(double idEntidade) {
    const bool cliente =
        !valorCliente(QStringLiteral("SELECT 1 FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE R\n"
                                     "  JOIN TALDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = "
                                     "R.ID_TIPO_ENTIDADE\n"
                                     " WHERE R.ID_ENTIDADE = :ID AND T.CODIGO_TIPO_ENTIDADE = 1\n"
                                     "   AND EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE C WHERE "
                                     "C.ID_ENTIDADE = R.ID_ENTIDADE)"),
                      {{QStringLiteral("ID"), idEntidade}})
             .isNull();
    DBESITUACAO->setEnabled(!cliente);
    sbPesquisaSituacao->setEnabled(!cliente);
    DBESITUACAO->setColor(cliente ? kClienteBotao : kClienteJanela);
    if (!cliente) {
        lblSituacao->setEnabled(true);
        txtDescricaoSituacao->setEnabled(true);
    }
}

bool TF_Entidade2_Cliente::PermiteAlterarRegiao() {
    const plat::Value v = valorCliente(
        QStringLiteral("SELECT ALTERAR_REGIAO_VENDA AS ALTERA_REGIAO FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE UPPER(USERNAME) = UPPER(SESSION_USER) LIMIT 1"),
        {});
    const bool pode =
        (!v.isNull() && v.toDouble() == 1) || qryCliente.state() == plat::DataSet::State::Insert;
    dbeRegiaoVenda->setEnabled(pode);
    sbPesquisaRegiao->setEnabled(pode);
    return pode;
}

void TF_Entidade2_Cliente::PreparaDetalhe(const QString& formaJuridica, const QString&) {
    dbeCNPJMatriz->setEnabled(formaJuridica == QLatin1String("J"));
}

// The final-consumer flag from the client's CNAE codes. The update is made
// permanent at once with the session's commit, as the party's other pending
// changes are; the party's edit then goes on in a new transaction.
void TF_Entidade2_Cliente::AtualizaConsumidorFinal() {
    if (configInt(QStringLiteral("ATUALIZA_CONSUMIDOR_FINAL")) != 1)
        return;
    const plat::Value codigo = campoCliente(qryCliente, "CODIGO_CLIENTE").value();
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT COUNT(*) AS TOTAL, SUM(CASE WHEN N.REVENDA = 1 THEN 1 ELSE 0 END) AS REVENDA\n"
        "  FROM TALDA_VEN.CNAE_CLIENTE X JOIN TALDA_VEN.CNAE N ON N.ID_CNAE = X.ID_CNAE\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO"));
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    const bool consumidor =
        campoCliente(q, "TOTAL").asInteger() > 0 && campoCliente(q, "REVENDA").asInteger() == 0;
    plat::Query u;
    u.sql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.CLIENTE SET CONSUMIDOR_FINAL = :VALOR WHERE CODIGO_CLIENTE = :CODIGO"));
    u.paramByName(QStringLiteral("VALOR")).setValue(consumidor ? 1 : 0);
    u.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    u.execSql();
    ConfirmaTransacaoEntidade();
}

void TF_Entidade2_Cliente::InsereLimiteCredito(plat::DataSet& AQuery) {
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

void TF_Entidade2_Cliente::B_SolicitarCreditoClick() {
    if (!B_SolicitarCredito->isEnabled())
        return;
    auto* lista = plat::Form::create<TF_Solicita_Alteracao_Limite_Credito>(nullptr);
    try {
        F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(
            QStringLiteral("ES"), campoCliente(qryCliente, "CODIGO_CLIENTE").asFloat());
    } catch (...) {
        lista->release();
        throw;
    }
    lista->release();
}

// ---------------------------------------------------------------- code edits

namespace {

// The description of a code, by its table.
void descricaoCliente(plat::DataSet& c, const char* codigo, const char* tabela, const char* coluna,
                      const char* chave, const char* descricao) {
    if (!c.editing() || campoCliente(c, codigo).isNull())
        return;
    poeCliente(
        c, descricao,
        frame::LookupValue(QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                           QString::fromLatin1(chave), QString(), campoCliente(c, codigo).value()));
}

}  // namespace

void TF_Entidade2_Cliente::dbeRegiaoVendaExit() {
    descricaoCliente(qryCliente, "SEQUENCIAL_REGIAO_VENDA", "TALDA_FIN.REGIAO_VENDA", "NOME",
                     "SEQUENCIAL_REGIAO_VENDA", "DESCRICAO_REGIAO");
}
void TF_Entidade2_Cliente::DBESITUACAOExit() {
    descricaoCliente(qryCliente, "CODIGO_SITUACAO", "TALDA_FIN.SITUACAO_CLIENTE", "Descricao",
                     "CODIGO_SITUACAO", "DESCRICAO_SITUACAO");
}
void TF_Entidade2_Cliente::dbeSetorExit() {
    descricaoCliente(qryCliente, "CODIGO_SETOR_ENTREGA", "TALDA_VEN.SETOR_ENTREGA", "Descricao",
                     "Codigo_Setor_Entrega", "DESCRICAO_SETOR_ENTREGA");
}
void TF_Entidade2_Cliente::dbeTipoCadastroExit() {
    descricaoCliente(qryCliente, "CODIGO_TIPO_CADASTRO", "TALDA_FIN.TIPO_CADASTRO", "Descricao",
                     "Codigo", "DESCRICAO_TIPO_CADASTRO");
}

void TF_Entidade2_Cliente::edtRotaExit() {
    if (!qryCliente.editing())
        return;
    const double rota = campoCliente(qryCliente, "ID_CIDADE_REGIAO").asFloat();
    if (qint64(rota) == 0) {
        poeCliente(qryCliente, "DESCRICAO_CIDADE_REGIAO", plat::Value());
        return;
    }
    const plat::Value v = frame::LookupValue(
        QStringLiteral("TALDA_FIN.CIDADE_REGIAO CR JOIN TALDA_FIN.CIDADE CD ON CD.ID_CIDADE = "
                       "CR.ID_CIDADE"),
        QStringLiteral("CD.DESCRICAO || ' - ' || CD.UF || ' - ' || 'Km Rota ' || CR.KM_ROTA"),
        QStringLiteral("CR.ID_CIDADE_REGIAO"), QString(), rota);
    poeCliente(qryCliente, "DESCRICAO_CIDADE_REGIAO", v);
    if (v.isNull())
        avisoCliente(QStringLiteral("ATENÇÃO! Rota não localizado, por favor verifique!"));
}

namespace {

plat::Value pesquisaGlobalCliente(const QString& sql, int resultado) {
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(sql);
    p.ResultField = resultado;
    p.WordSearch = true;
    return p.Open();
}

}  // namespace

void TF_Entidade2_Cliente::sbPesquisaRegiaoClick() {
    dbeRegiaoVenda->setFocus();
    const plat::Value v = pesquisaGlobalCliente(
        QStringLiteral("SELECT /*PRG#4358*/ NOME \"Nome\", SEQUENCIAL_REGIAO_VENDA \"Código\"\n"
                       "  FROM TALDA_FIN.REGIAO_VENDA WHERE UPPER(NOME) LIKE :WordSearch\n"
                       " ORDER BY NOME"),
        2);
    if (v.isNull())
        return;
    if (!qryCliente.editing()) {
        qryCliente.edit();
        HabilitaSituacao(campoCliente(qryCliente, "ID_ENTIDADE").asFloat());
    }
    poeCliente(qryCliente, "SEQUENCIAL_REGIAO_VENDA", v);
    dbeRegiaoVendaExit();
}

void TF_Entidade2_Cliente::sbPesquisaSituacaoClick() {
    DBESITUACAO->setFocus();
    const plat::Value v = pesquisaGlobalCliente(
        QStringLiteral("SELECT /*PRG#4358*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO \"Código\"\n"
                       "  FROM TALDA_FIN.SITUACAO_CLIENTE WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
                       " ORDER BY DESCRICAO"),
        2);
    if (v.isNull())
        return;
    editaSeNecessario();
    poeCliente(qryCliente, "CODIGO_SITUACAO", v);
    DBESITUACAOExit();
}

void TF_Entidade2_Cliente::b_SetorClick() {
    dbeSetor->setFocus();
    const plat::Value v = forms::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG#4358*/ Descricao \"Descrição\", Codigo_Setor_Entrega "
                       "\"Código\"\n  FROM TALDA_VEN.Setor_Entrega"),
        2, 1, 1, forms::pgWordSearch);
    if (v.isNull())
        return;
    editaSeNecessario();
    poeCliente(qryCliente, "CODIGO_SETOR_ENTREGA", v);
    dbeSetorExit();
}

void TF_Entidade2_Cliente::b_tipo_cadastroClick() {
    dbeTipoCadastro->setFocus();
    const plat::Value v = forms::F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT /*PRG#4358*/ DISTINCT T.Descricao \"Descrição\", T.Codigo \"Código\"\n"
            "  FROM TALDA_FIN.Tipo_Cadastro T\n"
            "  JOIN TALDA_FIN.tipo_cadastro_usuario U ON U.id_tipo_cadastro = "
            "T.id_tipo_cadastro\n"
            " WHERE U.usuario = SESSION_USER\n"
            " ORDER BY T.Codigo"),
        2, 1, 1, forms::pgWordSearch);
    if (v.isNull())
        return;
    editaSeNecessario();
    poeCliente(qryCliente, "CODIGO_TIPO_CADASTRO", v);
    dbeTipoCadastroExit();
}

void TF_Entidade2_Cliente::btnRotaClick() {
    if (!btnRota->isEnabled())
        return;
    edtRota->setFocus();
    const plat::Value v = forms::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG#4358*/ CR.ID_CIDADE_REGIAO \"Código\", CD.DESCRICAO "
                       "\"Cidade\",\n       CD.UF \"UF\", CR.KM_ROTA \"Km Rota\"\n"
                       "  FROM TALDA_FIN.CIDADE_REGIAO CR\n"
                       "  JOIN TALDA_FIN.CIDADE CD ON CD.ID_CIDADE = CR.ID_CIDADE"),
        1, 2, 3, forms::pgWordSearch);
    if (v.isNull())
        return;
    editaSeNecessario();
    poeCliente(qryCliente, "ID_CIDADE_REGIAO", v);
    edtRota->setFocus();
    edtRotaExit();
}

void TF_Entidade2_Cliente::BeneficioPisCofinsClick() {
    if (PageControl1->activePage() != tsSuframa)
        return;
    const bool algum = cbBeneficioPisCofins->checked() || cbObsPisCofins->checked();
    if (!algum && qryCliente.editing()) {
        poeCliente(qryCliente, "ALIQUOTA_PIS", plat::Value());
        poeCliente(qryCliente, "ALIQUOTA_COFINS", plat::Value());
    }
    dbeAliquotaPis->setEnabled(algum);
    dbeAliquotaCofins->setEnabled(algum);
}

// ---------------------------------------------------------------- billing address

void TF_Entidade2_Cliente::HabilitaEnderecoCobranca(bool habilitar) {
    for (plat::DBEdit* e : {dbeEnderecoCobranca, dbeBairroCobranca}) {
        e->setEnabled(habilitar);
        e->setColor(habilitar ? kClienteJanela : kClienteMenu);
    }
    dbeCidadeCobranca->setEnabled(false);
    dbeUFCobranca->setEnabled(false);
}

void TF_Entidade2_Cliente::aplicaRespostaCep() {
    const TDadosCEP& r = detalhe().F_CEP->Dados;
    poeCliente(qryCliente, "ENDERECO_COBRANCA", r.Endereco);
    poeCliente(qryCliente, "BAIRRO_COBRANCA", r.Bairro);
    poeCliente(qryCliente, "CIDADE_COBRANCA", r.Municipio);
    poeCliente(qryCliente, "UF_COBRANCA", r.UF);
    const auto trava = [](plat::DBEdit* e, bool temValor) {
        e->setEnabled(!temValor);
        e->setColor(temValor ? kClienteMenu : kClienteJanela);
    };
    trava(dbeEnderecoCobranca, !r.Endereco.trimmed().isEmpty());
    trava(dbeBairroCobranca, !r.Bairro.trimmed().isEmpty());
    if (dbeNumeroCobranca->isEnabled() && dbeNumeroCobranca->isVisible())
        dbeNumeroCobranca->setFocus();
}

bool TF_Entidade2_Cliente::dbeCEPExit() {
    if (!qryCliente.editing())
        return true;
    const QString cep = textoCliente(qryCliente, "CEP_COBRANCA");
    if (webserviceCep() != 1) {
        HabilitaEnderecoCobranca(true);
        if (!cep.isEmpty() && CEPCadastrado(cep) && qryCliente.editing() &&
            textoCliente(qryCliente, "ENDERECO_COBRANCA").isEmpty()) {
            poeCliente(
                qryCliente, "ENDERECO_COBRANCA",
                frame::LookupValue(QStringLiteral("TALDA_FIN.CEP"), QStringLiteral("Logradouro"),
                                   QStringLiteral("CEP"), QString(), cep));
        }
        qryCidade.close();
        qryCidade.paramByName(QStringLiteral("CEP")).setAsString(cep);
        qryCidade.open();
        const bool achou = !qryCidade.isEmpty();
        if (configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) != 1) {
            if (achou) {
                poeCliente(qryCliente, "CIDADE_COBRANCA",
                           campoCliente(qryCidade, "DESCRICAO").value());
                poeCliente(qryCliente, "UF_COBRANCA", campoCliente(qryCidade, "UF").value());
            }
        } else {
            cidade =
                frame::LookupValue(QStringLiteral("TALDA_FIN.CEP"), QStringLiteral("codigo_cidade"),
                                   QStringLiteral("CEP"), QString(), cep)
                    .toString();
            poeCliente(qryCliente, "CIDADE_COBRANCA",
                       achou ? campoCliente(qryCidade, "DESCRICAO").value() : plat::Value());
            poeCliente(qryCliente, "UF_COBRANCA",
                       achou ? campoCliente(qryCidade, "UF").value() : plat::Value());
        }
        qryCidade.close();
        if (!cep.isEmpty() &&
            valorCliente(QStringLiteral("SELECT 1 FROM TALDA_FIN.CIDADE C JOIN TALDA_FIN.CEP P\n"
                                        "    ON C.CODIGO = P.CODIGO_CIDADE WHERE P.CEP = :CEP "
                                        "LIMIT 1"),
                         {{QStringLiteral("CEP"), cep}})
                .isNull())
            avisoCliente(QStringLiteral("CEP Inválido!!"));
        return true;
    }
    const int r = detalhe().F_CEP->Consulta(cep);
    if (r == -1) {
        if (textoCliente(qryCliente, "TIPO_PESSOA") == QLatin1String("E"))
            return true;
        avisoCliente(QStringLiteral("CEP não encontrado!"));
        return false;
    }
    if (r != 0) {
        erroCliente(QStringLiteral("Falha na Comunicação!"));
        return false;
    }
    aplicaRespostaCep();
    return true;
}

void TF_Entidade2_Cliente::sbPesquisaCEPClick() {
    dbeCEP->setFocus();
    const plat::Value v = forms::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",\n"
                       "       C.DESCRICAO \"Cidade\", C.UF \"Estado\"\n"
                       "  FROM TALDA_FIN.CEP CEP\n"
                       "  JOIN TALDA_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE"),
        1, 3, 1, forms::pgWordSearch);
    if (v.isNull())
        return;
    editaSeNecessario();
    poeCliente(qryCliente, "CEP_COBRANCA", v);
    dbeCEPExit();
}

void TF_Entidade2_Cliente::btnPesquisaCEPCobrancaClick() {
    if (!btnPesquisaCEPCobranca->isEnabled())
        return;
    if (webserviceCep() != 1) {
        sbPesquisaCEPClick();
        return;
    }
    TF_CEP& servico = *detalhe().F_CEP;
    const int r = servico.Pesquisa();
    if (r == -2)
        return;
    editaSeNecessario();
    if (r == -1) {
        if (textoCliente(qryCliente, "TIPO_PESSOA") != QLatin1String("E"))
            avisoCliente(QStringLiteral("CEP não encontrado!"));
        dbeCEP->setFocus();
        return;
    }
    if (r != 0) {
        erroCliente(QStringLiteral("Falha na Comunicação!"));
        dbeCEP->setFocus();
        return;
    }
    poeCliente(qryCliente, "CEP_COBRANCA", servico.Dados.CEP);
    aplicaRespostaCep();
}

// A coordinate is a decimal number: digits, one point, a minus sign only as
// the first character.
QChar TF_Entidade2_Cliente::FiltraTeclaCoordenada(const QString& texto, QChar key) {
    const ushort k = key.unicode();
    if (k == 3 || k == 22 || k == 24)
        return key;
    const bool permitida = k == 8 || k == 13 || k == 15 || key == QLatin1Char('-') ||
                           key == QLatin1Char('.') || (k >= '0' && k <= '9');
    if (!permitida)
        return QChar();
    if (key == QLatin1Char('-') && (texto.contains(QLatin1Char('-')) || !texto.isEmpty()))
        return QChar();
    if (key == QLatin1Char('.') && texto.contains(QLatin1Char('.')))
        return QChar();
    return key;
}

void TF_Entidade2_Cliente::btnMapsClick(const char* latitude, const char* longitude) {
    const QString lat = textoCliente(qryCliente, latitude).trimmed();
    const QString lon = textoCliente(qryCliente, longitude).trimmed();
    if (lat.isEmpty() || lon.isEmpty()) {
        avisoCliente(QStringLiteral(
            "Atenção! Os campos Latitude e Longitude precisam estar informados para que seja "
            "possível Visualizar a Localização no Mapa."));
        return;
    }
    // Pasted text skips the key filter: only two plain decimal numbers go out.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    bool ok = numero.match(lat).hasMatch() && numero.match(lon).hasMatch();
    const double la = lat.toDouble(), lo = lon.toDouble();
    ok = ok && la >= -90 && la <= 90 && lo >= -180 && lo <= 180;
    if (!ok) {
        avisoCliente(
            QStringLiteral("Atenção! Latitude e Longitude devem ser números decimais "
                           "válidos (por exemplo -23.55 e -46.63)."));
        return;
    }
    QUrl url(hostMapasCliente());
    url.setPath(QStringLiteral("/maps/search/"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    consulta.addQueryItem(QStringLiteral("query"), lat + QLatin1Char(',') + lon);
    url.setQuery(consulta);
    plat::shell::openDocument(url.toString(QUrl::FullyEncoded));
}

// ---------------------------------------------------------------- tabs and attachments

void TF_Entidade2_Cliente::PageControl1Change() {
    plat::TabSheet* aba = PageControl1->activePage();
    if (aba == tsAgentes) {
        abreSatelite(Q_ClienteRepresentante);
    } else if (aba == tsEnderecoCobranca) {
        if (qryCliente.state() == plat::DataSet::State::Insert)
            dbeCEPExit();
    } else if (aba == tsContabilidade) {
        abaContabilidade->abaSelecionada();
    } else if (aba == tsPreferencias) {
        abaPreferencias->abaSelecionada();
    }
}

void TF_Entidade2_Cliente::btnArquivoClick() {
    if (!btnArquivo->isEnabled() || Q_Ocorrencia.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT NOME_ARQUIVO, ARQUIVO, ARQUIVO_OCORRENCIA FROM TALDA_FIN.OCORRENCIA_CLIENTE\n"
        " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL"));
    q.paramByName(QStringLiteral("SEQUENCIAL"))
        .setValue(campoCliente(Q_Ocorrencia, "SEQUENCIAL_OCORRENCIA_CLIENTE").value());
    q.open();
    // Only the stored name's last part is used, so a name cannot lead outside
    // the folder.
    QString nome = q.isEmpty() ? QString() : textoCliente(q, "NOME_ARQUIVO").trimmed();
    nome = QFileInfo(nome.replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (nome.isEmpty() || nome == QLatin1String("..") || nome == QLatin1String(".")) {
        informaCliente(QStringLiteral("Não há aquivo em anexo! Verifique."));
        return;
    }
    static const QStringList documentos = {"pdf",  "txt", "doc", "docx", "xls",
                                           "xlsx", "odt", "ods", "png",  "jpg"};
    if (!documentos.contains(QFileInfo(nome).suffix().toLower()) &&
        plat::messageDlg(QStringLiteral("O anexo \"%1\" não é um documento conhecido. Deseja "
                                        "abri-lo assim mesmo?")
                             .arg(nome),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    const plat::Field& dados = campoCliente(q, "ARQUIVO_OCORRENCIA");
    const QByteArray bytes =
        dados.isNull() ? campoCliente(q, "ARQUIVO").asBytes() : dados.asBytes();
    const QString caminho = pastaAnexosCliente() + QLatin1Char('/') + nome;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw plat::Error(QStringLiteral("Não foi possível gravar o anexo em ") + caminho);
    f.write(bytes);
    f.close();
    frame::AbreArquivo(caminho);
}

// ---------------------------------------------------------------- credit tab

// The request editor is made once per screen and works on Q_Limite; its
// buttons replace the list's placeholders.
void TF_Entidade2_Cliente::montaAbaCredito() {
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Solicitacao_Credito>(this);
    editor->LigaConsulta(Q_Limite, [this] {
        return qryCliente.isEmpty() ? plat::Value()
                                    : campoCliente(qryCliente, "CODIGO_CLIENTE").value();
    });
    Q_Limite.afterOpen = [](plat::DataSet& q) {
        for (const char* c : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
            q.fieldByName(QString::fromLatin1(c))
                .setDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    const auto liga = [this](const char* nome, void (TF_Entidade2_Cliente::*acao)()) {
        if (auto* b = findChild<plat::SpeedButton*>(QString::fromLatin1(nome)))
            b->onClick = [this, acao](QWidget&) { (this->*acao)(); };
    };
    liga("B_AdicionaLimite", &TF_Entidade2_Cliente::B_AdicionaLimiteClick);
    liga("B_ModificaLimite", &TF_Entidade2_Cliente::B_ModificaLimiteClick);
    liga("B_ExcluiLimite", &TF_Entidade2_Cliente::B_ExcluiLimiteClick);

    auto* documento = plat::Form::create<TF_Entidade2_Cliente_Documento_Credito>(this);
    documento->LigaConsulta(
        Q_Documentacao,
        [this] {
            return qryCliente.isEmpty() ? plat::Value()
                                        : campoCliente(qryCliente, "CODIGO_CLIENTE").value();
        },
        [this] {
            return qryCliente.isEmpty() ? plat::Value()
                                        : campoCliente(qryCliente, "ID_TIPO_CADASTRO").value();
        });
    Q_Documentacao.afterOpen = [this](plat::DataSet&) { regraBotoesDocumento(); };
    Q_Documentacao.afterScroll = [this](plat::DataSet&) { regraBotoesDocumento(); };
    liga("B_AdicionaDocumento", &TF_Entidade2_Cliente::B_AdicionaDocumentoClick);
    liga("B_RegistrarDocumento", &TF_Entidade2_Cliente::B_RegistrarDocumentoClick);
    liga("B_ExcluiDocumento", &TF_Entidade2_Cliente::B_ExcluiDocumentoClick);
    // A double click on a document must not register its delivery.
    if (plat::DBGrid* g = satelite(QStringLiteral("cxGridDocumentacao")))
        g->onDblClick = nullptr;
}

// A document not delivered yet can be registered or deleted; with no
// document, or only looking at the client, there is nothing to do.
void TF_Entidade2_Cliente::regraBotoesDocumento() {
    const bool pendente = Q_Documentacao.active() && !Q_Documentacao.isEmpty() &&
                          campoCliente(Q_Documentacao, "DATA_ENTREGA").isNull();
    for (const char* n : {"B_RegistrarDocumento", "B_ExcluiDocumento"}) {
        if (auto* b = findChild<plat::SpeedButton*>(QString::fromLatin1(n)))
            b->setEnabled(pendente && !somenteLeitura_);
    }
}

void TF_Entidade2_Cliente::B_AdicionaDocumentoClick() {
    F_Entidade2_Cliente_Documento_Credito->NovoRegistro(Q_Documentacao);
    abreSatelite(Q_Documentacao);
}

// The delivery is written at once and left for the session to commit.
void TF_Entidade2_Cliente::B_RegistrarDocumentoClick() {
    if (Q_Documentacao.isEmpty() || !campoCliente(Q_Documentacao, "DATA_ENTREGA").isNull())
        return;
    Q_Documentacao.edit();
    campoCliente(Q_Documentacao, "DATA_ENTREGA").setValue(plat::Value(frame::ServerNow()));
    campoCliente(Q_Documentacao, "USUARIO").setValue(frame::CurrentDbUser());
    Q_Documentacao.post();
    try {
        Q_Documentacao.applyUpdates();
    } catch (...) {
        Q_Documentacao.cancelUpdates();
        throw;
    }
    Q_Documentacao.commitUpdates();
    if (auto* b = findChild<plat::SpeedButton*>(QStringLiteral("B_RegistrarDocumento")))
        b->setEnabled(false);
    abreSatelite(Q_Documentacao);
}

void TF_Entidade2_Cliente::B_ExcluiDocumentoClick() {
    if (Q_Documentacao.isEmpty())
        return;
    if (!campoCliente(Q_Documentacao, "DATA_ENTREGA").isNull()) {
        informaCliente(QStringLiteral("Documentação já foi entregue, não pode ser excluída!"));
        return;
    }
    F_Entidade2_Cliente_Documento_Credito->ExcluiRegistro(Q_Documentacao);
    abreSatelite(Q_Documentacao);
}

void TF_Entidade2_Cliente::regraBotoesLimite() {
    if (configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) != 1)
        return;
    const bool pendente =
        !Q_Limite.isEmpty() && textoCliente(Q_Limite, "SITUACAO") == QLatin1String("P");
    if (auto* b = findChild<plat::SpeedButton*>(QStringLiteral("B_AdicionaLimite")))
        b->setEnabled(!pendente && !somenteLeitura_);
    if (auto* b = findChild<plat::SpeedButton*>(QStringLiteral("B_ExcluiLimite")))
        b->setEnabled(pendente && !somenteLeitura_);
}

void TF_Entidade2_Cliente::B_AdicionaLimiteClick() {
    if (editando() && !GravaCliente())
        return;
    F_Entidade2_Cliente_Solicitacao_Credito->NovoRegistro(Q_Limite);
    abreSatelite(Q_Limite);
    regraBotoesLimite();
}

void TF_Entidade2_Cliente::B_ModificaLimiteClick() {
    if (Q_Limite.isEmpty())
        return;
    F_Entidade2_Cliente_Solicitacao_Credito->AlteraRegistro(Q_Limite);
}

void TF_Entidade2_Cliente::B_ExcluiLimiteClick() {
    if (Q_Limite.isEmpty())
        return;
    if (textoCliente(Q_Limite, "SITUACAO") != QLatin1String("P")) {
        informaCliente(QStringLiteral("Solicitação não está pendente, não pode ser excluída!"));
        return;
    }
    F_Entidade2_Cliente_Solicitacao_Credito->ExcluiRegistro(Q_Limite);
    abreSatelite(Q_Limite);
    if (auto* b = findChild<plat::SpeedButton*>(QStringLiteral("B_AdicionaLimite")))
        b->setEnabled(true);
    regraBotoesLimite();
}

// ---------------------------------------------------------------- rural properties

// The property editor is made once per screen and works on Q_Propriedade.
void TF_Entidade2_Cliente::montaAbaPropriedades() {
    F_PropriedadeRuralDetalhe = plat::Form::create<TF_PropriedadeRuralDetalhe>(this);
    F_PropriedadeRuralDetalhe->LigaConsulta(Q_Propriedade, [this] {
        return qryCliente.isEmpty() ? plat::Value()
                                    : campoCliente(qryCliente, "ID_ENTIDADE").value();
    });
    ligaSatelite(
        "DBGrid_Propriedade", "PopupMenuPropriedade",
        {[this] { B_AdicionaPropriedadeClick(); }, [this] { B_ModificaPropriedadeClick(); },
         [this] { B_ExcluiPropriedadeClick(); }});
}

// Read again, so the list shows what is stored, on the same property.
void TF_Entidade2_Cliente::reabrePropriedades() {
    const plat::Value chave =
        Q_Propriedade.isEmpty()
            ? plat::Value()
            : Q_Propriedade.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).value();
    Q_Propriedade.close();
    Q_Propriedade.open();
    if (!chave.isNull())
        Q_Propriedade.locate(QStringLiteral("ID_PROPRIEDADE_RURAL"), {chave});
}

void TF_Entidade2_Cliente::B_AdicionaPropriedadeClick() {
    if (editando() && !GravaCliente())
        return;
    F_PropriedadeRuralDetalhe->NovoRegistro(Q_Propriedade);
    reabrePropriedades();
}

void TF_Entidade2_Cliente::B_ModificaPropriedadeClick() {
    if (Q_Propriedade.isEmpty())
        return;
    F_PropriedadeRuralDetalhe->AlteraRegistro(Q_Propriedade);
    reabrePropriedades();
}

void TF_Entidade2_Cliente::B_ExcluiPropriedadeClick() {
    if (Q_Propriedade.isEmpty())
        return;
    F_PropriedadeRuralDetalhe->ExcluiRegistro(Q_Propriedade);
    reabrePropriedades();
}

// ---------------------------------------------------------------- collection satellites

// The delivery places, instructions, species, occurrences and agents: their
// statements, grids, menus and buttons.
void TF_Entidade2_Cliente::montaSatelitesCobranca() {
    montaLocalEntrega();
    TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::LigaConsulta(*this);
    TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::LigaConsulta(*this);
    TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::LigaConsulta(*this);
    TF_Entidade2_Cliente_Agente::LigaConsulta(*this);
    using Colunas = std::vector<std::pair<const char*, const char*>>;
    const auto colunas = [this](const char* grade, const Colunas& cols, bool ordena) {
        plat::DBGrid* g = satelite(QString::fromLatin1(grade));
        std::vector<plat::GridColumn> lista;
        for (const auto& [campo, titulo] : cols)
            lista.emplace_back(QString::fromLatin1(campo), QString::fromUtf8(titulo), 110);
        g->setColumns(lista);
        if (ordena)
            g->onTitleClick = forms::CliqueTituloGrid;
    };
    colunas("DBGrid6",
            {{"CODIGO_INSTRUCAO_COBRANCA", "Instrução"},
             {"DESCRICAO", "Descrição"},
             {"COMPLEMENTO", "Complemento"}},
            true);
    colunas("DBGrid7",
            {{"ID_ESPECIE_COBRANCA", "Espécie"},
             {"DESCRICAO_ESPECIE_COBRANCA", "Descrição"},
             {"TIPO_COBRANCA", "Tipo"},
             {"DESCRICAO_PADRAO", "Padrão"}},
            true);
    colunas("DBGrid8",
            {{"DATA", "Data"},
             {"USUARIO", "Usuário"},
             {"HISTORICO_REDUZIDO", "Histórico"},
             {"DESC_TIPO_CONSULTA", "Consulta"},
             {"NOME_ARQUIVO", "Anexo"}},
            false);
    colunas("DBGrid1",
            {{"CODIGO_REPRESENTANTE", "Código"},
             {"FANTASIA", "Fantasia"},
             {"ROTA_VISITA", "Rota"},
             {"SEQUENCIA_VISITA", "Seq. Visita"},
             {"DESCRICAO_PERIODICIDADE", "Periodicidade"},
             {"DESC_DIA_VISITA", "Dia Semana"},
             {"DESC_DIA_VISITA2", "Dia Semana 2"},
             {"DIA_MES_VISITA", "Dia do Mês"}},
            false);
    // The lists that sort by a click on a column title.
    for (const char* grade : {"DBGrid10", "DBGrid11", "DBGrid12", "DBGrid17"}) {
        if (plat::DBGrid* g = satelite(QString::fromLatin1(grade)))
            g->onTitleClick = forms::CliqueTituloGrid;
    }
    const auto tres = [this](void (TF_Entidade2_Cliente::*acao)(AcaoSatelite)) {
        return std::vector<std::function<void()>>{
            [this, acao] { (this->*acao)(AcaoSatelite::Adiciona); },
            [this, acao] { (this->*acao)(AcaoSatelite::Modifica); },
            [this, acao] { (this->*acao)(AcaoSatelite::Exclui); }};
    };
    ligaSatelite("DBGrid6", "PopupMenu4", tres(&TF_Entidade2_Cliente::SpeedButton7Click));
    ligaSatelite("DBGrid7", "PopupMenu5", tres(&TF_Entidade2_Cliente::SpeedButto11Click));
    ligaSatelite("DBGrid8", "PopupMenu7", tres(&TF_Entidade2_Cliente::SpeedButton14Click));
    ligaSatelite("DBGrid1", "PopupMenu3",
                 {[this] { SpeedButton1Click(); }, [this] { SpeedButton8Click(); },
                  [this] { SpeedButton3Click(); }});
    const std::pair<const char*, const char*> titulos[] = {
        {"SpeedButton7", "&Adiciona"}, {"SpeedButton9", "&Modifica"}, {"SpeedButton10", "&Exclui"},
        {"SpeedButton11", "Adiciona"}, {"SpeedButton12", "Modifica"}, {"SpeedButton13", "Exclui"},
        {"SpeedButton14", "Adiciona"}, {"SpeedButton15", "Modifica"}, {"SpeedButton16", "Exclui"},
        {"SpeedButton1", "Adiciona"},  {"SpeedButton8", "Modifica"},  {"SpeedButton3", "Exclui"}};
    for (const auto& [nome, titulo] : titulos)
        botaoSatelite(QString::fromLatin1(nome))->setText(QString::fromLatin1(titulo));
    plat::SpeedButton* exclui = botaoSatelite(QStringLiteral("SpeedButton3"));
    auto* detalhes = new plat::SpeedButton(QStringLiteral("SpeedButton17"),
                                           QStringLiteral("Detalhes"), exclui->parentWidget());
    auto* barra = static_cast<QHBoxLayout*>(exclui->parentWidget()->layout());
    barra->insertWidget(barra->indexOf(exclui) + 1, detalhes);
    detalhes->onClick = [this](QWidget&) { SpeedButton17Click(); };
    F_Agente = plat::Form::create<TF_Entidade2_Cliente_Agente>(this);
}

plat::SpeedButton* TF_Entidade2_Cliente::botaoCobranca(const char* nome) const {
    return findChild<plat::SpeedButton*>(QString::fromLatin1(nome));
}

void TF_Entidade2_Cliente::montaLocalEntrega() {
    TF_Entidade2_Cliente_Local_Entrega::LigaConsulta(*this);
    auto* grupo = new plat::GroupBox(QStringLiteral("gbLocalEntrega"),
                                     QStringLiteral("Local de Entrega"), tsEnderecoCobranca);
    auto* v = new QVBoxLayout(grupo);
    auto* barra = new QWidget(grupo);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    const auto botao = [&](const char* nome, const char* titulo,
                           void (TF_Entidade2_Cliente::*acao)()) {
        auto* b =
            new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(titulo), barra);
        b->onClick = [this, acao](QWidget&) { (this->*acao)(); };
        h->addWidget(b);
        return b;
    };
    botao("SpeedButton2", "&Adiciona", &TF_Entidade2_Cliente::sbInsLocalEntregaClick);
    plat::SpeedButton* modifica =
        botao("SpeedButton4", "&Modifica", &TF_Entidade2_Cliente::sbEditLocalEntregaClick);
    botao("SpeedButton5", "&Exclui", &TF_Entidade2_Cliente::sbDelLocalEntregaClick);
    h->addStretch();
    view_LocalEntrega = new plat::BandedGridView(QStringLiteral("view_LocalEntrega"), grupo);
    view_LocalEntrega->setBands({plat::GridBand(QStringLiteral("Local de Entrega")),
                                 plat::GridBand(QStringLiteral("Cobrança")),
                                 plat::GridBand(QStringLiteral("Localização"))});
    const struct {
        const char* campo;
        const char* titulo;
        int banda;
    } colunas[] = {{"CODIGO_LOCAL", "Local", 0},
                   {"ENDERECO", "Endereço", 0},
                   {"NUMERO", "Número", 0},
                   {"BAIRRO", "Bairro", 0},
                   {"CIDADE", "Cidade", 0},
                   {"UF", "UF", 0},
                   {"CEP", "CEP", 0},
                   {"TELEFONE", "Telefone", 0},
                   {"CNPJ_COBRANCA", "CNPJ Cobrança", 1},
                   {"INSCRICAO_ESTADUAL", "Inscrição Estadual", 1},
                   {"NUMERO_MATRICULA", "Número Matrícula", 1},
                   {"ITINERARIO", "Itinerário", 1},
                   {"RAZAO_SOCIAL", "Razão Social", 1},
                   {"LATITUDE", "Latitude", 2},
                   {"LONGITUDE", "Longitude", 2},
                   {"PONTO_REFERENCIA", "Ponto de Referência", 2}};
    std::vector<plat::GridViewColumn> cols;
    for (const auto& c : colunas) {
        plat::GridViewColumn col(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), 100);
        col.band = c.banda;
        cols.push_back(col);
    }
    plat::GridViewColumn mapa(QString(), QStringLiteral("Mapa"), 40);
    mapa.name = QStringLiteral("view_LocalEntregaLocalizacao");
    mapa.band = 2;
    mapa.sortable = false;
    cols.push_back(mapa);
    view_LocalEntrega->setColumns(cols);
    view_LocalEntrega->setDataSource(&dsLocalEntrega);
    view_LocalEntrega->setReadOnly(true);
    view_LocalEntrega->setToolTip(QStringLiteral("Visualizar Localização"));
    view_LocalEntrega->hasCellButton = [](int, const plat::GridViewColumn& c) {
        return c.name == QLatin1String("view_LocalEntregaLocalizacao");
    };
    view_LocalEntrega->onCellButtonClick = [this](int, const plat::GridViewColumn&) {
        view_LocalEntregaLocalizacaoPropertiesButtonClick();
    };
    view_LocalEntrega->onDblClick = [modifica](QWidget&) {
        if (modifica->isEnabled())
            modifica->click();
    };
    v->addWidget(barra);
    v->addWidget(view_LocalEntrega, 1);
    static_cast<QVBoxLayout*>(tsEnderecoCobranca->layout())->addWidget(grupo, 1);
}

void TF_Entidade2_Cliente::sbInsLocalEntregaClick() {
    editaLocalEntrega("SpeedButton2", true);
}

void TF_Entidade2_Cliente::sbEditLocalEntregaClick() {
    editaLocalEntrega("SpeedButton4", false);
}

// The place is added or changed whether or not the client could be saved;
// its editor is made for the one action.
void TF_Entidade2_Cliente::editaLocalEntrega(const char* botao, bool novo) {
    if (!botaoCobranca(botao)->isEnabled())
        return;
    SalvaClienteAntes();
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Local_Entrega>(nullptr);
    try {
        if (novo)
            editor->NovoRegistro(qryLocalEntrega);
        else
            editor->AlteraRegistro(qryLocalEntrega);
    } catch (...) {
        editor->release();
        throw;
    }
    editor->release();
}

void TF_Entidade2_Cliente::sbDelLocalEntregaClick() {
    if (!botaoCobranca("SpeedButton5")->isEnabled())
        return;
    if (!qryLocalEntrega.active() || qryLocalEntrega.isEmpty()) {
        plat::messageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"),
                         QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning,
                         plat::Btn::Ok);
        return;
    }
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Local_Entrega>(nullptr);
    try {
        editor->ExcluiRegistro(qryLocalEntrega);
    } catch (...) {
        editor->release();
        throw;
    }
    editor->release();
}

// The place on the map, by the same road as the screen's own map buttons.
void TF_Entidade2_Cliente::view_LocalEntregaLocalizacaoPropertiesButtonClick() {
    const QString lat = textoCliente(qryLocalEntrega, "LATITUDE");
    const QString lon = textoCliente(qryLocalEntrega, "LONGITUDE");
    if (lat.trimmed().isEmpty() || lon.trimmed().isEmpty()) {
        avisoCliente(QStringLiteral(
            "Atenção! Os campos Latitude e Longitude precisam estar informados para que seja "
            "possível Visualizar a Localização no Mapa."));
        return;
    }
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!numero.match(lat.trimmed()).hasMatch() || !numero.match(lon.trimmed()).hasMatch()) {
        avisoCliente(
            QStringLiteral("Atenção! Latitude e Longitude devem ser números decimais "
                           "válidos (por exemplo -23.55 e -46.63)."));
        return;
    }
    QUrl url(hostMapasCliente());
    url.setPath(QStringLiteral("/maps/search/"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    consulta.addQueryItem(QStringLiteral("query"), lat + QLatin1Char(',') + lon);
    url.setQuery(consulta);
    plat::shell::openDocument(url.toString(QUrl::FullyEncoded));
}

namespace {

const char* const kBotoesInstrucao[] = {"SpeedButton7", "SpeedButton9", "SpeedButton10"};
const char* const kBotoesEspecie[] = {"SpeedButton11", "SpeedButton12", "SpeedButton13"};
const char* const kBotoesOcorrencia[] = {"SpeedButton14", "SpeedButton15", "SpeedButton16"};

// A grid row deleted and written at once, without a commit.
void excluiLinhaCobranca(plat::Query& q) {
    if (!q.active() || q.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    q.remove();
    try {
        q.applyUpdates();
    } catch (...) {
        q.cancelUpdates();
        throw;
    }
    q.commitUpdates();
}

// Adds or changes a row in an editor made for this one action.
template <class Editor>
void editaLinhaCobranca(TF_Entidade2_Cliente* tela, plat::Query& q,
                        TF_Entidade2_Cliente::AcaoSatelite acao) {
    auto* editor = plat::Form::create<Editor>(tela);
    try {
        if (acao == TF_Entidade2_Cliente::AcaoSatelite::Adiciona)
            editor->NovoRegistro(q);
        else
            editor->AlteraRegistro(q);
    } catch (...) {
        editor->release();
        throw;
    }
    editor->release();
}

}  // namespace

// The client is saved first only when his billing postcode and head-office
// CNPJ pass their checks; the action goes on either way.
bool TF_Entidade2_Cliente::salvaClienteCobranca() {
    if (!qryCliente.editing())
        return true;
    if (!CEPCadastrado(textoCliente(qryCliente, "CEP_COBRANCA")) || !ValidaCNPJMatriz())
        return false;
    return SalvaClienteAntes();
}

void TF_Entidade2_Cliente::SpeedButton7Click(AcaoSatelite acao) {
    if (!botaoCobranca(kBotoesInstrucao[int(acao)])->isEnabled())
        return;
    const bool salvo = SalvaClienteAntes();
    editaSeNecessario();
    if (!salvo)
        return;
    if (acao == AcaoSatelite::Exclui)
        excluiLinhaCobranca(Q_Instrucao_Cliente);
    else
        editaLinhaCobranca<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca>(this, Q_Instrucao_Cliente,
                                                                          acao);
}

void TF_Entidade2_Cliente::SpeedButto11Click(AcaoSatelite acao) {
    if (!botaoCobranca(kBotoesEspecie[int(acao)])->isEnabled())
        return;
    salvaClienteCobranca();
    editaSeNecessario();
    if (acao == AcaoSatelite::Exclui)
        excluiLinhaCobranca(Q_Especie_Cobranca);
    else
        editaLinhaCobranca<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca>(this, Q_Especie_Cobranca,
                                                                          acao);
}

void TF_Entidade2_Cliente::SpeedButton14Click(AcaoSatelite acao) {
    if (!botaoCobranca(kBotoesOcorrencia[int(acao)])->isEnabled())
        return;
    salvaClienteCobranca();
    if (acao != AcaoSatelite::Exclui) {
        editaLinhaCobranca<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia>(this, Q_Ocorrencia,
                                                                              acao);
        return;
    }
    if (Q_Ocorrencia.active() && !Q_Ocorrencia.isEmpty() &&
        textoCliente(Q_Ocorrencia, "TIPO_CONSULTA") == QLatin1String("Z")) {
        erroCliente(
            QStringLiteral("Operação não Permitida! Não é possivel excluir uma ocorrência "
                           "do Tipo Ocorrência Sefaz."));
        return;
    }
    excluiLinhaCobranca(Q_Ocorrencia);
}

// Walks the client's species counting the defaults, and comes back to the
// species it stood on.
bool TF_Entidade2_Cliente::ValidaEspeciePadrao() {
    plat::Query& q = Q_Especie_Cobranca;
    const plat::Value atual = campoCliente(q, "ID_ESPECIE_COBRANCA").value();
    int padroes = 0;
    bool valido = true;
    q.first();
    while (!q.eof()) {
        if (campoCliente(q, "PADRAO").asInteger() == 1 && ++padroes > 1) {
            plat::messageDlg(QStringLiteral("ATENÇÃO: É permitido informar apenas 1 (uma) Espécie "
                                            "de Cobrança como padrão! Por favor verifique."),
                             plat::MsgType::Warning, plat::Btn::Ok);
            valido = false;
            break;
        }
        q.next();
    }
    q.locate(QStringLiteral("ID_ESPECIE_COBRANCA"), {atual});
    return valido;
}

void TF_Entidade2_Cliente::SpeedButton1Click() {
    if (!botaoCobranca("SpeedButton1")->isEnabled())
        return;
    if (!detalhe().Verifica_Permissao_Manutencao_Agente() || !SalvaClienteAntes())
        return;
    abreSatelite(Q_ClienteRepresentante);
    try {
        F_Agente->NovoRegistro(Q_ClienteRepresentante);
    } catch (...) {
        abreSatelite(Q_ClienteRepresentante);
        throw;
    }
    abreSatelite(Q_ClienteRepresentante);
}

void TF_Entidade2_Cliente::SpeedButton8Click() {
    if (!botaoCobranca("SpeedButton8")->isEnabled())
        return;
    if (!detalhe().Verifica_Permissao_Manutencao_Agente())
        return;
    if (!Q_ClienteRepresentante.active())
        abreSatelite(Q_ClienteRepresentante);
    F_Agente->AlteraRegistro(Q_ClienteRepresentante);
}

// A link is never deleted: it is stamped with the server's date and the
// database user and leaves the list.
void TF_Entidade2_Cliente::SpeedButton3Click() {
    if (!botaoCobranca("SpeedButton3")->isEnabled())
        return;
    if (!detalhe().Verifica_Permissao_Manutencao_Agente())
        return;
    plat::Query& q = Q_ClienteRepresentante;
    if (!q.active() || q.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Query agora;
    agora.sql().setText(QStringLiteral("Select SYSDATE(), SESSION_USER From Dual"));
    agora.open();
    q.edit();
    campoCliente(q, "DATA_EXCLUSAO").setValue(agora.field(0).value());
    campoCliente(q, "USUARIO_EXCLUSAO").setValue(agora.field(1).value());
    q.post();
    try {
        q.applyUpdates();
    } catch (...) {
        q.cancelUpdates();
        throw;
    }
    q.commitUpdates();
    abreSatelite(q);
}

// The agent's own screen is not part of this module yet.
void TF_Entidade2_Cliente::SpeedButton17Click() {
    if (!botaoCobranca("SpeedButton17")->isEnabled())
        return;
    informaCliente(kClienteAindaNao);
}

bool TF_Entidade2_Cliente::AtualizaDataExclusaoAgente(const plat::Value& p_codigo_representante,
                                                      const plat::Value& p_codigo_cliente) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("select id_cliente_representante from  "
                       "talda_fin.CLIENTE_REPRESENTANTE     \n"
                       " Where codigo_cliente       = :codigo_cliente  \n"
                       "   and codigo_representante = :codigo_representante  \n"
                       "   and data_exclusao is not null  "));
    q.paramByName(QStringLiteral("codigo_cliente")).setValue(p_codigo_cliente);
    q.paramByName(QStringLiteral("codigo_representante")).setValue(p_codigo_representante);
    q.open();
    if (q.isEmpty() || Q_ClienteRepresentante.state() != plat::DataSet::State::Insert)
        return false;
    plat::Query reativa;
    reativa.sql().setText(QStringLiteral(
        "SELECT TALDA_FIN.REATIVA_CLIENTE_REPRESENTANTE(:codigo_cliente, :codigo_representante)"));
    reativa.paramByName(QStringLiteral("codigo_cliente")).setValue(p_codigo_cliente);
    reativa.paramByName(QStringLiteral("codigo_representante")).setValue(p_codigo_representante);
    reativa.open();
    // The reactivation ends the session's transaction, as its block always
    // did; the party goes on in a new one.
    ConfirmaTransacaoEntidade();
    Q_ClienteRepresentante.cancel();
    Q_ClienteRepresentante.cancelUpdates();
    abreSatelite(Q_ClienteRepresentante);
    return true;
}

// ---------------------------------------------------------------- product lines, accounts
// per company and per sales category, CND certificates

plat::Value TF_Entidade2_Cliente::codigoClienteSatelite() {
    return qryCliente.isEmpty() ? plat::Value()
                                : campoCliente(qryCliente, "CODIGO_CLIENTE").value();
}

bool TF_Entidade2_Cliente::PreparaClienteSatelite() {
    if (qryCliente.isEmpty())
        qryCliente.insert();
    return SalvaClienteAntes();
}

void TF_Entidade2_Cliente::ligaLinhasContasCND() {
    const auto cliente = [this] { return codigoClienteSatelite(); };
    const auto leitura = [this] { return somenteLeitura_; };
    // A pop-up menu whose items press their button only while it is enabled.
    const auto menu = [this](const char* grade, const char* nome,
                             std::vector<std::tuple<const char*, const char*, const char*>> itens) {
        plat::DBGrid* g = satelite(QString::fromLatin1(grade));
        auto* popup = new plat::PopupMenu(QString::fromLatin1(nome), g);
        for (const auto& [botao, titulo, atalho] : itens) {
            plat::SpeedButton* b = botaoSatelite(QString::fromLatin1(botao));
            popup->addItem(QString::fromLatin1(nome) + QString::fromUtf8(titulo),
                           QString::fromUtf8(titulo), QString::fromLatin1(atalho), [b] {
                               if (b->isEnabled())
                                   b->click();
                           });
        }
        plat::attachPopup(g, popup);
    };
    const auto liga = [this](const char* nome, const char* titulo,
                             void (TF_Entidade2_Cliente::*acao)()) {
        plat::SpeedButton* b = botaoSatelite(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(titulo));
        b->onClick = [this, acao](QWidget&) { (this->*acao)(); };
    };

    // Product lines and the plants refused for each.
    TF_Entidade2_ClienteLinha::LigaConsultas(Q_Cliente_Linha, Q_RestricaoSIFCliente, cliente);
    liga("B_Adiciona_linha", "Adiciona", &TF_Entidade2_Cliente::B_Adiciona_linhaClick);
    liga("b_modifica_linha", "Modifica", &TF_Entidade2_Cliente::b_modifica_linhaClick);
    liga("B_Exclui_Linha", "Exclui", &TF_Entidade2_Cliente::B_Exclui_LinhaClick);
    menu("DBGrid_Linha", "PopupMenu11",
         {{"B_Adiciona_linha", "Adiciona", "Ins"},
          {"b_modifica_linha", "Modifica", ""},
          {"B_Exclui_Linha", "Exclui", "Ctrl+Del"}});
    satelite(QStringLiteral("DBGrid_Linha"))->onTitleClick = forms::CliqueTituloGrid;

    // Accounts per company, typed in the grid.
    ParametroConta = new TEntidade2ClienteParametroConta(this);
    TEntidade2ClienteParametroConta::Ligacao contas;
    contas.query = &Q_ParametroConta;
    contas.grade = satelite(QStringLiteral("DBGrid15"));
    contas.adiciona = botaoSatelite(QStringLiteral("SpeedButton21"));
    contas.exclui = botaoSatelite(QStringLiteral("SpeedButton22"));
    contas.adiciona->setText(QStringLiteral("Adiciona"));
    contas.exclui->setText(QStringLiteral("Excluir"));
    contas.cliente = cliente;
    contas.contaUnica = [this] {
        return qryCliente.isEmpty() ? plat::Value() : campoCliente(qryCliente, "CONTA").value();
    };
    contas.preparaCliente = [this] { return PreparaClienteSatelite(); };
    contas.somenteLeitura = leitura;
    ParametroConta->Liga(contas);

    // Accounts per sales category.
    auto* categoria = plat::Form::create<TF_Entidade2ClienteContaCategoria>(this);
    categoria->LigaConsulta(Q_CategoriaSaida, cliente);
    liga("SpeedButton23", "Adiciona", &TF_Entidade2_Cliente::SpeedButton23Click);
    liga("SpeedButton19", "Modifica", &TF_Entidade2_Cliente::SpeedButton19Click);
    liga("Sb_ExcluiContaCategoria", "Excluir", &TF_Entidade2_Cliente::Sb_ExcluiContaCategoriaClick);
    menu(
        "DBGrid18", "PopupMenu18",
        {{"SpeedButton23", "Adiciona", "Ins"}, {"Sb_ExcluiContaCategoria", "Excluir", "Ctrl+Del"}});
    categoria->dsCategoriaSaida.listen([this](plat::DataEvent ev, plat::Field*) {
        if (ev != plat::DataEvent::FieldChanged && ev != plat::DataEvent::UpdateRecord)
            habilitaLinhasContasCND();
    });

    // CND certificates.
    auto* cnd = plat::Form::create<TF_Entidade2_Cliente_CND>(this);
    cnd->LigaConsulta(qryCND, cliente);
    liga("btnIncluirCND", "Inclui", &TF_Entidade2_Cliente::btnIncluirCNDClick);
    liga("btnAlterarCND", "Altera", &TF_Entidade2_Cliente::btnAlterarCNDClick);
    liga("btnExcluiCND", "Exclui", &TF_Entidade2_Cliente::btnExcluiCNDClick);
    botaoSatelite(QStringLiteral("btnIncluirCND"))->setHint(QStringLiteral("Inclui CND"));
    botaoSatelite(QStringLiteral("btnAlterarCND"))->setHint(QStringLiteral("Altera CND"));
    botaoSatelite(QStringLiteral("btnExcluiCND"))->setHint(QStringLiteral("Exclui CND"));
    menu("cxGridDBTableView2", "popCND",
         {{"btnIncluirCND", "Adiciona", "Ins"},
          {"btnAlterarCND", "Modifica", "Alt+Enter"},
          {"btnExcluiCND", "Exclui", "Ctrl+Del"}});
    satelite(QStringLiteral("cxGridDBTableView2"))->onDblClick = [this](QWidget&) {
        plat::SpeedButton* b = botaoSatelite(QStringLiteral("btnAlterarCND"));
        if (qryCND.active() && !qryCND.isEmpty() && b->isEnabled())
            b->click();
    };
}

// The delete buttons of the accounts follow their lists' rows.
void TF_Entidade2_Cliente::habilitaLinhasContasCND() {
    botaoSatelite(QStringLiteral("Sb_ExcluiContaCategoria"))
        ->setEnabled(Q_CategoriaSaida.active() && !Q_CategoriaSaida.isEmpty() && !somenteLeitura_);
    if (ParametroConta)
        ParametroConta->HabilitaExclui();
}

// The editor works on the list's row; whatever its entry raises is left
// there, and the list is read again.
void TF_Entidade2_Cliente::editaLinha(bool nova) {
    if (qryCliente.editing())
        GravaCliente();
    auto* editor = plat::Form::create<TF_Entidade2_ClienteLinha>(
        this, Q_Cliente_Linha, Q_RestricaoSIFCliente, [this] { return codigoClienteSatelite(); });
    try {
        if (nova)
            editor->NovoRegistro(Q_Cliente_Linha);
        else
            editor->AlteraRegistro(Q_Cliente_Linha);
    } catch (...) {
    }
    editor->release();
    abreSatelite(Q_Cliente_Linha);
}

void TF_Entidade2_Cliente::B_Adiciona_linhaClick() {
    if (botaoSatelite(QStringLiteral("B_Adiciona_linha"))->isEnabled())
        editaLinha(true);
}

void TF_Entidade2_Cliente::b_modifica_linhaClick() {
    if (botaoSatelite(QStringLiteral("b_modifica_linha"))->isEnabled())
        editaLinha(false);
}

// Written at once, without a commit.
void TF_Entidade2_Cliente::B_Exclui_LinhaClick() {
    if (!botaoSatelite(QStringLiteral("B_Exclui_Linha"))->isEnabled() || Q_Cliente_Linha.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    Q_Cliente_Linha.remove();
    Q_Cliente_Linha.applyUpdates();
    Q_Cliente_Linha.commitUpdates();
}

void TF_Entidade2_Cliente::SpeedButton23Click() {
    if (!botaoSatelite(QStringLiteral("SpeedButton23"))->isEnabled() || !PreparaClienteSatelite())
        return;
    F_Entidade2ClienteContaCategoria->NovoRegistro(Q_CategoriaSaida);
}

void TF_Entidade2_Cliente::SpeedButton19Click() {
    if (!botaoSatelite(QStringLiteral("SpeedButton19"))->isEnabled() || !SalvaClienteAntes())
        return;
    F_Entidade2ClienteContaCategoria->AlteraRegistro(Q_CategoriaSaida);
}

void TF_Entidade2_Cliente::Sb_ExcluiContaCategoriaClick() {
    if (botaoSatelite(QStringLiteral("Sb_ExcluiContaCategoria"))->isEnabled())
        F_Entidade2ClienteContaCategoria->ExcluiRegistro(Q_CategoriaSaida);
}

void TF_Entidade2_Cliente::btnIncluirCNDClick() {
    if (botaoSatelite(QStringLiteral("btnIncluirCND"))->isEnabled() && SalvaClienteAntes())
        F_Entidade2_Cliente_CND->NovoRegistro(qryCND);
}

void TF_Entidade2_Cliente::btnAlterarCNDClick() {
    if (botaoSatelite(QStringLiteral("btnAlterarCND"))->isEnabled() && SalvaClienteAntes())
        F_Entidade2_Cliente_CND->AlteraRegistro(qryCND);
}

void TF_Entidade2_Cliente::btnExcluiCNDClick() {
    if (botaoSatelite(QStringLiteral("btnExcluiCND"))->isEnabled() && SalvaClienteAntes())
        F_Entidade2_Cliente_CND->ExcluiRegistro(qryCND, true, 0);
}

// ---------------------------------------------------------------- dependants, owners, information

void TF_Entidade2_Cliente::ligaSatelitesPessoas() {
    const auto cliente = [this] {
        return qryCliente.isEmpty() ? plat::Value()
                                    : campoCliente(qryCliente, "CODIGO_CLIENTE").value();
    };
    F_Dependente = plat::Form::create<TF_Entidade2_Cliente_Dependente>(this);
    F_Dependente->LigaConsulta(Q_Dependentes, cliente);
    F_Proprietario = plat::Form::create<TF_Entidade2_Cliente_Proprietario>(this);
    F_Proprietario->LigaConsulta(Q_Entidade2_Proprietario, cliente, [] {
        return F_Entidade2_Detalhe ? textoCliente(detalhe().qryEntidade, "CPF_CNPJ") : QString();
    });
    F_Informacao = plat::Form::create<TF_Entidade2_Cliente_Informacao>(this);
    F_Informacao->LigaConsultas(Q_Entidade2_Fornecedor, Q_Entidade2_Informacao, cliente);

    ligaSatelite(
        "DBGrid9", "PopupMenu9",
        {[this] { b_adiciona_dependenteClick(); }, [this] { b_modifica_dependenteClick(); },
         [this] { b_exclui_dependenteClick(); }});
    ligaSatelite("DBGrid10", "PopupMenu13",
                 {[this] { B_ADICIONA2Click(); }, [this] { B_MODIFICA2Click(); },
                  [this] { B_EXCLUI2Click(); }});
    ligaSatelite("DBGrid12", "PopupMenu10",
                 {[this] { B_Adiciona_Info_EspecificasClick(); },
                  [this] { B_modifica_Info_EspecificasClick(); },
                  [this] { B_Exclui_Info_EspecificasClick(); }});
    // An inactive dependant is drawn red, but for the focused grid's current row.
    if (plat::DBGrid* grade = satelite(QStringLiteral("DBGrid9"))) {
        grade->onCellStyle = [this, grade](int row, const plat::GridColumn&,
                                           plat::CellStyle& style) {
            if (campoCliente(Q_Dependentes, "INATIVO").asInteger() != 1)
                return;
            if (grade->hasFocus() && grade->currentIndex().row() == row)
                return;
            style.foreground = QColor(Qt::red);
        };
    }
}

void TF_Entidade2_Cliente::b_adiciona_dependenteClick() {
    try {
        F_Dependente->NovoRegistro(Q_Dependentes);
    } catch (...) {
        abreSatelite(Q_Dependentes);
        throw;
    }
    abreSatelite(Q_Dependentes);
}

void TF_Entidade2_Cliente::b_modifica_dependenteClick() {
    if (Q_Dependentes.isEmpty())
        return;
    try {
        F_Dependente->AlteraRegistro(Q_Dependentes);
    } catch (...) {
        abreSatelite(Q_Dependentes);
        throw;
    }
    abreSatelite(Q_Dependentes);
}

void TF_Entidade2_Cliente::b_exclui_dependenteClick() {
    if (!Q_Dependentes.isEmpty())
        F_Dependente->ExcluiRegistro(Q_Dependentes);
}

void TF_Entidade2_Cliente::B_ADICIONA2Click() {
    if (!SalvaClienteAntes())
        return;
    // A new owner had no share before.
    F_Proprietario->PercentualAntigo = 0;
    F_Proprietario->NovoRegistro(Q_Entidade2_Proprietario);
    if (!qryCliente.isEmpty() && !campoCliente(qryCliente, "ID_TIPO_CADASTRO").isNull()) {
        abreSatelite(Q_Limite);
        abreSatelite(Q_Documentacao);
    }
}

void TF_Entidade2_Cliente::B_MODIFICA2Click() {
    F_Proprietario->PercentualAntigo =
        Q_Entidade2_Proprietario.isEmpty()
            ? 0
            : campoCliente(Q_Entidade2_Proprietario, "PERCENTUAL").asFloat();
    F_Proprietario->AlteraRegistro(Q_Entidade2_Proprietario);
}

void TF_Entidade2_Cliente::B_EXCLUI2Click() {
    if (!Q_Entidade2_Proprietario.isEmpty())
        F_Proprietario->ExcluiRegistro(Q_Entidade2_Proprietario);
}

void TF_Entidade2_Cliente::B_Adiciona_Info_EspecificasClick() {
    F_Informacao->HabilitaChave(true);
    F_Informacao->NovoRegistro(Q_Entidade2_Informacao);
}

void TF_Entidade2_Cliente::B_modifica_Info_EspecificasClick() {
    if (Q_Entidade2_Informacao.isEmpty())
        return;
    F_Informacao->HabilitaChave(false);
    F_Informacao->AlteraRegistro(Q_Entidade2_Informacao);
}

void TF_Entidade2_Cliente::B_Exclui_Info_EspecificasClick() {
    if (!Q_Entidade2_Informacao.isEmpty())
        F_Informacao->ExcluiRegistro(Q_Entidade2_Informacao);
}

// ---------------------------------------------------------------- commercial, accounting,
// preference and point-of-sale tabs, order categories, attachments

void TF_Entidade2_Cliente::montaAbasCliente() {
    abaECF = std::make_unique<TAbaClienteECF>(*this);
    abaComercial = std::make_unique<TAbaClienteComercial>(*this);
    abaContabilidade = std::make_unique<TAbaClienteContabilidade>(*this);
    abaPreferencias = std::make_unique<TAbaClientePreferencias>(*this);
    pgPreferencias->onPageChange = [this](plat::PageControl&) {
        abaPreferencias->paginaSelecionada();
    };

    // Order categories: the list with its statements, a modify button
    // between add and delete, the double click and the pop-up menu.
    TF_Entidade2_ClienteCateg::PreparaLista(
        Q_Categoria_Pedido_Cliente, upd_Categoria_Pedido_Cliente, [this] {
            return qryCliente.isEmpty() ? plat::Value()
                                        : campoCliente(qryCliente, "CODIGO_CLIENTE").value();
        });
    for (Satelite& s : satelites) {
        if (s.grid->objectName() != QLatin1String("DBGrid14"))
            continue;
        s.grid->setColumns(
            {plat::GridColumn(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                              QStringLiteral("Código"), 70),
             plat::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 250),
             plat::GridColumn(QStringLiteral("DESCRICAO_DEFAULT"), QStringLiteral("Padrão"), 60)});
        QWidget* barra = s.botoes.front()->parentWidget();
        auto* modifica = new plat::SpeedButton(QStringLiteral("B_ModificaCategoria"),
                                               QStringLiteral("Modifica"), barra);
        static_cast<QBoxLayout*>(barra->layout())->insertWidget(1, modifica);
        s.botoes.insert(s.botoes.begin() + 1, modifica);
        s.botoes[0]->onClick = [this](QWidget&) { B_AdicionaCategoriaClick(); };
        modifica->onClick = [this](QWidget&) { B_ModificaCategoriaClick(); };
        s.botoes[2]->onClick = [this](QWidget&) { B_ExcluiCategoriaClick(); };
        s.grid->onDblClick = [modifica](QWidget&) {
            if (modifica->isEnabled())
                modifica->click();
        };
        auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenuCategoria"), s.grid);
        const auto item = [popup](const char* nome, const char* atalho, plat::SpeedButton* b) {
            popup->addItem(QStringLiteral("PopupMenuCategoria") + QString::fromLatin1(nome),
                           QString::fromLatin1(nome), QString::fromLatin1(atalho), [b] {
                               if (b->isEnabled())
                                   b->click();
                           });
        };
        item("Adiciona", "Ins", s.botoes[0]);
        item("Exclui", "Ctrl+Del", s.botoes[2]);
        plat::attachPopup(s.grid, popup);
    }
}

namespace {

// The editor's own errors are its to show; the list is read again after it.
void acaoCategoriaCliente(TF_Entidade2_Cliente& tela,
                          const std::function<void(TF_Entidade2_ClienteCateg&)>& acao) {
    auto* editor = plat::Form::create<TF_Entidade2_ClienteCateg>(&tela);
    try {
        editor->usaLista(tela.Q_Categoria_Pedido_Cliente, tela.dsCategoriaPedidoCliente);
        acao(*editor);
    } catch (...) {
    }
    editor->release();
}

}  // namespace

void TF_Entidade2_Cliente::B_AdicionaCategoriaClick() {
    if (qryCliente.editing()) {
        GravaCliente();
        editaSeNecessario();
    }
    acaoCategoriaCliente(*this, [this](TF_Entidade2_ClienteCateg& e) {
        e.NovoRegistro(Q_Categoria_Pedido_Cliente);
    });
}

void TF_Entidade2_Cliente::B_ModificaCategoriaClick() {
    if (qryCliente.editing()) {
        GravaCliente();
        editaSeNecessario();
    }
    acaoCategoriaCliente(*this, [this](TF_Entidade2_ClienteCateg& e) {
        e.AlteraRegistro(Q_Categoria_Pedido_Cliente);
    });
}

void TF_Entidade2_Cliente::B_ExcluiCategoriaClick() {
    if (!Q_Categoria_Pedido_Cliente.active() || Q_Categoria_Pedido_Cliente.isEmpty()) {
        plat::messageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"),
                         QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning,
                         plat::Btn::Ok);
        return;
    }
    acaoCategoriaCliente(*this, [this](TF_Entidade2_ClienteCateg& e) {
        e.ExcluiRegistro(Q_Categoria_Pedido_Cliente);
    });
}

void TF_Entidade2_Cliente::btnAnexarArquivoClick() {
    auto* lista = plat::Form::create<TF_Entidade2_Cliente_Anexo>(this);
    try {
        lista->CodigoCliente = campoCliente(qryCliente, "CODIGO_CLIENTE").value();
        lista->showModal();
    } catch (...) {
        lista->release();
        throw;
    }
    lista->release();
}

}  // namespace registry

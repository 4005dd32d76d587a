#include "wscontracts/tripmonitoring/U_IntegracaoMonitoramento.h"

#include "wscontracts/UnitGuard.h"

namespace wscontracts::U_IntegracaoMonitoramento {

QString SqlParametrosMonitoramento;
QString SqlViagem;
QString SqlEntregas;
QString SqlNotasFiscais;
QString SqlItens;

namespace {

UnitGuard guard;

const char* const parametros = R"(select p.utiliza_monitoramento_viagem,
       p.web_service_host,
       p.web_service_url,
       p.web_service_usuario,
       p.web_service_senha,
       p.caminho_exportacao_xml,
       p.codigo_cancelamento,
       p.tipo_monitoramento,
       p.layout_integracao
  from talda_ven.parametros p
 where p.codigo_empresa = :codigo_empresa)";

const char* const viagem = R"(select e.cgc as CNPJ_UNIDADE,
       cd.codigo_ibge as CODIGO_DESTINO,
       co.codigo_ibge as CODIGO_ORIGEM,
       0 as CUBAGEM,
       cd.nome_cidade as DESTINO,
       trunc(sysdate) as ESTIMATIVA_FIM,
       trunc(sysdate) as ESTIMATIVA_INICIO,
       ent.telefone as FONE_MOTORISTA,
       0 as ID_CLIENTE,
       0 as ID_COOPERATIVA,
       0 as ID_EMBARCADOR,
       r.sequencial_romaneio as IDENTIFICADOR,
       r.codigo_transportadora as ID_TRANSPORTADORA,
       0 as ID_UNIDADE,
       ent.nome as MOTORISTA,
       ' ' as OBSERVACOES,
       ' ' as ORIGEM,
       pes.peso_liquido as PESO,
       r.placa as PLACA,
       ' ' as PRODUTO,
       rv.temperatura_maxima as TEMPERATURA_MAXIMA,
       rv.temperatura_minima as TEMPERATURA_MINIMA,
       p.tipo_monitoramento as TIPO,
       0 as VALOR,
       0 as VIAGEM_PRIORITARIA
  from talda_ven.romaneio r
  join talda.empresa e on e.codigo_empresa = r.codigo_empresa
  join talda_ven.parametros p on p.codigo_empresa = r.codigo_empresa
  left join talda_ven.regiao_venda rv on rv.codigo_regiao_venda = r.codigo_regiao_venda
  left join talda.cep ce on ce.cep = e.cep
  left join talda.cidade co on co.codigo_cidade = ce.codigo_cidade
  left join talda.cidade cd on cd.codigo_cidade = rv.codigo_cidade
  left join talda.funcionario f on f.codigo_funcionario = r.codigo_motorista
  left join talda.entidade ent on ent.codigo_entidade = f.codigo_entidade
  left join talda_ven.pesagem pes on pes.sequencial_romaneio = r.sequencial_romaneio
 where r.sequencial_romaneio = :sequencial_romaneio)";

// The invoices of the manifest itself when it has no transshipment, else of
// the manifests transshipped under it.
const char* const notasDoRomaneio = R"(
           from talda_ven.nota_saida ns
           join talda_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio
          where ns.situacao = 'I'
            and ((r.sequencial_romaneio = :sequencial_romaneio
                  and r.possui_romaneio_transbordo = 0)
              or (r.sequencial_romaneio_mestre = :sequencial_romaneio
                  and r.transbordo_carga = 1)))";

QString entregas() {
    return QStringLiteral(R"(select x.*, count(*) over () as QTDE_REG
  from (select distinct
               coalesce(le.bairro, c.bairro) as BAIRRO,
               coalesce(cle.nome_cidade, cc.nome_cidade) as CIDADE,
               c.codigo_cliente as CODIGO,
               0 as CUBAGEM,
               coalesce(le.endereco, c.endereco) as ENDERECO,
               trunc(sysdate) as ESTIMATIVA_FIM,
               trunc(sysdate) as ESTIMATIVA_INICIO,
               coalesce(le.latitude, c.latitude) as LATITUDE,
               coalesce(le.longitude, c.longitude) as LONGITUDE,
               sum(ns.peso_bruto) over (partition by c.codigo_cliente, le.sequencial_local_entrega) as PESO,
               pe.ordem_carregamento as SEQUENCIA,
               c.nome as REFERENCIA,
               sum(ns.valor_total) over (partition by c.codigo_cliente, le.sequencial_local_entrega) as VALOR,
               c.codigo_cliente as CODIGO_CLIENTE,
               le.sequencial_local_entrega as SEQUENCIAL_LOCAL_ENTREGA
           from (select ns.*)") +
           QLatin1String(notasDoRomaneio) + QStringLiteral(R"() ns
           join talda_ven.pedido pe on pe.sequencial_pedido = ns.sequencial_pedido
           join talda.cliente c on c.codigo_cliente = pe.codigo_cliente
           left join talda.cidade cc on cc.codigo_cidade = c.codigo_cidade
           left join talda_ven.local_entrega le
                  on le.sequencial_local_entrega = pe.sequencial_local_entrega
           left join talda.cidade cle on cle.codigo_cidade = le.codigo_cidade) x
 order by x.SEQUENCIA)");
}

QString notasFiscais() {
    return QStringLiteral(R"(select x.*, count(*) over () as QTDE_REG
  from (select rp.codigo_promotor as CODIGO_PROMOTOR,
               rs.codigo_representante as CODIGO_SUPERVISOR,
               rv.codigo_representante as CODIGO_VENDEDOR,
               0 as CUBAGEM,
               trunc(sysdate) as ESTIMATIVA_FIM,
               trunc(sysdate) as ESTIMATIVA_INICIO,
               ns.numero_nota as NUMERO,
               ns.observacao as OBSERVACOES,
               ns.peso_bruto as PESO,
               ns.sequencial_nota_saida as REFERENCIA,
               row_number() over (order by ns.numero_nota) as SEQUENCIA,
               ns.valor_total as VALOR,
               rg.codigo_representante as CODIGO_GERENTE,
               rg.email as EMAIL_GERENTE,
               rp.email as EMAIL_PROMOTOR,
               rv.email as EMAIL_VENDEDOR,
               rs.email as EMAIL_SUPERVISOR,
               rg.telefone as FONE_GERENTE,
               rp.telefone as FONE_PROMOTOR,
               rs.telefone as FONE_SUPERVISOR,
               rv.telefone as FONE_VENDEDOR,
               rg.nome as NOME_GERENTE,
               rp.nome as NOME_PROMOTOR,
               rs.nome as NOME_SUPERVISOR,
               rv.nome as NOME_VENDEDOR,
               ns.peso_liquido as PESO_LIQUIDO,
               'E' as TIPO_OPERACAO,
               ns.serie as SERIE,
               1 as DIVISAO_EMPRESARIAL,
               ns.chave_acesso as CHAVE_ACESSO
           from (select ns.*)") +
           QLatin1String(notasDoRomaneio) + QStringLiteral(R"() ns
           join talda_ven.pedido pe on pe.sequencial_pedido = ns.sequencial_pedido
           left join talda_ven.representante rv on rv.codigo_representante = pe.codigo_representante
           left join talda_ven.representante rs on rs.codigo_representante = rv.codigo_supervisor
           left join talda_ven.representante rg on rg.codigo_representante = rv.codigo_gerente
           left join talda_ven.representante rp on rp.codigo_representante = rv.codigo_promotor
          where (pe.sequencial_local_entrega = :sequencial_local_entrega)
             or (pe.codigo_cliente = :codigo_cliente and pe.sequencial_local_entrega is null)) x)");
}

const char* const itens = R"(select x.*, count(*) over () as QTDE_REG
  from (select pr.codigo_produto as CODIGO,
               pr.descricao as DESCRICAO,
               pr.peso_bruto as PESO_UNITARIO,
               ins.quantidade as QUANTIDADE,
               row_number() over (order by ins.sequencial_item_nota_saida) as SEQUENCIA,
               pr.unidade as UNIDADE,
               ins.valor_unitario as VALOR_UNITARIO,
               pr.cubagem as CUBAGEM_UNITARIO,
               pr.dias_validade as DIAS_VALIDADE,
               min(l.data_producao) as FABRICADO_EM,
               min(l.lote) as LOTE,
               pr.peso_liquido as PESO_LIQUIDO_UNITARIO,
               sum(l.peso_bruto) as PESO_TOTAL_BRUTO,
               ins.peso_liquido as PESO_TOTAL_LIQUIDO,
               min(l.data_validade) as VALIDO_ATE
          from talda_ven.nota_saida ns
          join talda_ven.item_nota_saida ins on ins.sequencial_nota_saida = ns.sequencial_nota_saida
          join talda.produto pr on pr.sequencial_produto = ins.sequencial_produto
          left join talda_ven.item_pedido_lote l
                 on l.sequencial_item_pedido = ins.sequencial_item_pedido
         where ns.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA
           and ns.situacao = 'I'
         group by pr.codigo_produto, pr.descricao, pr.peso_bruto, ins.quantidade,
                  ins.sequencial_item_nota_saida, pr.unidade, ins.valor_unitario, pr.cubagem,
                  pr.dias_validade, pr.peso_liquido, ins.peso_liquido) x)";

}  // namespace

std::array<QString*, 5> texts() {
    return {&SqlParametrosMonitoramento, &SqlViagem, &SqlEntregas, &SqlNotasFiscais, &SqlItens};
}

void startUp() {
    if (!guard.enter())
        return;
    SqlParametrosMonitoramento = QLatin1String(parametros);
    SqlViagem = QLatin1String(viagem);
    SqlEntregas = entregas();
    SqlNotasFiscais = notasFiscais();
    SqlItens = QLatin1String(itens);
}

void shutDown() {
    guard.leaveClearing(texts());
}

int counter() {
    return guard.counter();
}

const wscontracts::UnitDecl unit{"U_IntegracaoMonitoramento", {}, {}, {}, &startUp, &shutDown};

}  // namespace wscontracts::U_IntegracaoMonitoramento

/*
 * Holds the 102 selling tips as compile-time title and body pairs and turns them once into the
 * QList of SellingTip that sellingTips() hands out. The array order is the rotation order:
 * tipForSlot picks an entry with a modulo over the list size. Inserting, removing or moving an
 * entry therefore changes which tip every future day shows, not only the day the edit lands on.
 * The static_assert pins the count, and the conversion to QString happens lazily on the first
 * call.
 */
#include "core/coaching/selling_tip.h"

#include <array>

namespace korvi::core {

namespace {

// Plain pointers to string literals, so the constexpr array owns no memory and needs no
// construction at startup. The texts become QString only inside sellingTips().
struct TipText
{
    // Must point to a UTF-8 string literal, because sellingTips() decodes it with
    // QString::fromUtf8. The titles and bodies contain accented letters and typographic
    // apostrophes and quotes.
    const char *title;
    // Same encoding rule as the title. Bodies are shown as written, so any sentence break or
    // punctuation here reaches the user unchanged.
    const char *body;
};

// The rotation order matters: a day's slots show consecutive tips, so
// neighbours are grouped by theme (daily selling, offers, money, habits).
constexpr std::array kTips = std::to_array<TipText>({
    // 0
    {"Mettez une offre en avant aujourd’hui",
     "Choisissez un seul produit et proposez-le à prix réduit pour la journée. Une offre visible "
     "fait entrer les clients ; une fois entrés, ils achètent aussi le reste."},
    {"Vendez par deux",
     "Proposez deux articles ensemble à un prix un peu plus doux que deux fois le prix à "
     "l’unité. Le client a le sentiment de faire une affaire, et votre stock part deux fois plus "
     "vite."},
    {"Placez les petits achats près de la caisse",
     "Bonbons, piles, briquets : ce sont des achats d’impulsion. Posés à portée de main pendant "
     "que le client paie, ils s’ajoutent au panier sans effort."},
    {"Proposez toujours un produit en plus",
     "Un client qui achète du riz a souvent besoin d’huile ou de sel. Une simple question, « Il "
     "vous faut autre chose avec ça ? », suffit souvent à ajouter un article au ticket."},
    {"Regardez ce qui ne bouge pas",
     "Repérez les produits qui ne se sont pas vendus depuis des semaines. Changez-les de place, "
     "faites-en une offre ou arrêtez d’en commander : un produit qui dort immobilise votre "
     "argent."},
    {"Rangez votre étal ce matin",
     "Un étal propre et bien rangé donne envie d’acheter. Tournez les produits vers le client, "
     "laissez les prix visibles et comblez les trous avant l’arrivée des premiers clients."},
    {"Retenez le nom de vos habitués",
     "Saluer un client par son nom, c’est lui montrer qu’il compte. Il reviendra chez vous "
     "plutôt que chez le voisin, même pour quelques ariary de plus."},
    {"Préparez l’heure de pointe",
     "Vous savez à quelle heure les clients arrivent en nombre. Juste avant, remplissez les "
     "rayons, préparez la monnaie et gardez les produits les plus demandés à portée de main."},
    {"Gardez toujours de la monnaie",
     "Une vente perdue faute de monnaie est la plus bête des ventes perdues. Prévoyez chaque "
     "matin assez de petites coupures et de pièces pour toute la journée."},
    {"Vendez en petite quantité",
     "Beaucoup de clients achètent selon ce qu’ils ont en poche. Proposez un demi-kilo, un "
     "quart, ou « pour 1 000 Ar » : vous vendez à ceux qui ne peuvent pas acheter le paquet "
     "entier."},
    // 10
    {"Affichez vos prix",
     "Un client qui doit demander le prix hésite, et repart parfois sans rien dire. Des prix "
     "bien visibles rassurent et font gagner du temps à tout le monde."},
    {"Comptez votre caisse chaque soir",
     "Comparez chaque soir l’argent de la caisse avec les ventes enregistrées. Un écart repéré "
     "le jour même s’explique facilement ; une semaine plus tard, on ne sait plus d’où il "
     "vient."},
    {"Ne vendez pas à perte sans le savoir",
     "Quand votre fournisseur augmente ses prix, revoyez vos prix de vente le jour même. "
     "Enregistrez le prix d’achat de chaque produit pour voir tout de suite ce qu’il vous "
     "rapporte vraiment."},
    {"Réapprovisionnez avant la rupture",
     "Un client qui ne trouve pas son produit va le chercher ailleurs, et prend parfois "
     "l’habitude d’y retourner. Commandez dès que le stock devient bas, pas quand le rayon est "
     "vide."},
    {"Groupez les produits qui vont ensemble",
     "Placez côte à côte ce qui s’achète ensemble : le pain et le beurre, le riz et l’huile, le "
     "savon et la lessive. Le client pense à l’un en voyant l’autre."},
    {"Faites une offre de fin de journée",
     "Un produit frais qui ne passera pas la nuit se vend mieux à petit prix le soir que jeté "
     "le lendemain. Annoncez l’offre à voix haute aux clients présents."},
    {"Souriez à l’entrée",
     "Le premier regard compte. Un bonjour et un sourire dès que le client entre le mettent à "
     "l’aise, et un client à l’aise reste plus longtemps et achète davantage."},
    {"Notez ce qu’on vous réclame en vain",
     "Chaque fois qu’un client demande un produit que vous n’avez pas, notez-le. Quand la même "
     "demande revient plusieurs fois, c’est un produit à commander."},
    {"Proposez un prix pour la quantité",
     "Un prix plus doux à partir de trois unités ou d’un carton pousse les clients à acheter "
     "davantage d’un coup. Vérifiez d’abord que votre marge le permet."},
    {"Vérifiez vos best-sellers",
     "Les quelques produits qui se vendent le plus font une grande part de votre chiffre. "
     "Assurez-vous qu’ils ne manquent jamais et qu’ils restent bien en vue."},
    // 20
    {"Séparez l’argent du commerce et le vôtre",
     "Ne prenez pas dans la caisse pour les dépenses de la maison. Fixez la somme que vous "
     "retirez et notez-la : vous saurez enfin ce que la boutique gagne vraiment."},
    {"Donnez une raison de revenir demain",
     "Annoncez au client l’arrivage de demain, l’offre du week-end ou le produit que vous allez "
     "recevoir. Un client qui a une raison de revenir revient."},
    {"Testez un produit nouveau, en petite quantité",
     "Avant de commander un carton entier, prenez-en quelques unités et regardez comment elles "
     "partent. Si cela marche, vous recommandez ; sinon, vous n’avez pas perdu grand-chose."},
    {"Servez vite, encaissez juste",
     "La rapidité est un service. Utilisez le rendu de monnaie de l’app : plus de calcul de "
     "tête, plus d’erreur, plus de file d’attente."},
    {"Parlez de votre boutique autour de vous",
     "Le bouche-à-oreille reste la meilleure publicité du quartier. Parlez de vos nouveautés et "
     "de vos offres à vos voisins, à vos proches et dans vos groupes de discussion."},
    {"Fixez-vous un objectif pour aujourd’hui",
     "Choisissez le matin un montant de ventes à atteindre dans la journée. Avoir un chiffre en "
     "tête aide à proposer un produit de plus et à ne laisser filer aucun client."},
    {"Comparez avec hier",
     "Regardez vos ventes d’hier et celles d’aujourd’hui à la même heure. Une grosse différence "
     "a toujours une raison : la pluie, un produit manquant, un jour de marché."},
    {"Ne cassez pas vos prix par réflexe",
     "Baisser le prix n’est pas le seul moyen de vendre. Avant de remiser, essayez de mieux "
     "placer le produit, de l’expliquer au client ou de le proposer avec un autre."},
    {"Faites un inventaire ce mois-ci",
     "Comptez vos produits et comparez avec le stock enregistré. Les écarts révèlent les pertes, "
     "les erreurs de saisie et parfois les vols : mieux vaut les connaître tôt."},
    {"Préparez les jours de marché",
     "Les jours de marché, le quartier est plein et les clients sont pressés. Remplissez votre "
     "stock la veille et préparez de la monnaie pour servir vite."},
    // 30
    {"Gardez le contact de vos bons clients",
     "Notez le nom et le numéro de téléphone de vos meilleurs clients. Vous pourrez les prévenir "
     "d’un arrivage ou d’une offre, et ils se sentiront considérés."},
    {"Un jour creux n’est pas une mauvaise semaine",
     "Une journée calme arrive à tout le monde. Regardez vos chiffres sur la semaine entière "
     "avant de vous inquiéter ou de toucher à vos prix."},
    {"Une promotion a besoin d’une date de fin",
     "Une offre sans fin devient le prix normal aux yeux des clients. Annoncez clairement "
     "jusqu’à quand elle dure : cela pousse aussi à acheter tout de suite."},
    {"Remisez ce qui dort, pas ce qui part",
     "Un produit qui se vend déjà bien n’a pas besoin de remise : vous perdriez de la marge pour "
     "rien. Gardez vos réductions pour les produits qui restent sur l’étagère."},
    {"Le lot vaut mieux que la remise",
     "Plutôt que de baisser le prix d’un produit, proposez-en deux ou trois ensemble à un prix "
     "rond. Le client gagne un peu, et vous vendez plus d’unités d’un coup."},
    {"Un produit d’appel attire, les autres paient",
     "Un produit très demandé à un prix serré fait entrer les clients. Placez juste à côté les "
     "produits qui vous laissent une bonne marge."},
    {"Annoncez votre offre à l’entrée",
     "Une offre que personne ne voit ne sert à rien. Écrivez-la en grand sur une ardoise ou une "
     "affiche devant la porte, là où les passants la lisent."},
    {"Sortez ce qui approche de la date",
     "Vérifiez les dates de péremption chaque semaine. Mettez devant, à petit prix s’il le faut, "
     "ce qui périme bientôt : vendu moins cher, il rapporte encore quelque chose."},
    {"Une offre par semaine, pas dix",
     "Trop d’offres à la fois brouillent le message et grignotent votre marge. Une seule offre "
     "bien choisie et bien visible suffit à faire parler de vous."},
    {"Calculez la remise AVANT de l’annoncer",
     "Une remise de 10 % peut manger toute votre marge sur certains produits. Vérifiez votre "
     "prix d’achat avant d’annoncer une promotion, pour être sûr qu’elle ne vous coûte pas "
     "d’argent."},
    // 40
    {"Offrez le petit, pas le gros",
     "Un petit cadeau qui coûte peu, un sachet ou un bonbon, fait autant plaisir qu’une grosse "
     "remise. Gardez les grands gestes pour vos meilleurs clients."},
    {"Prévenez vos habitués avant tout le monde",
     "Quand une offre ou un arrivage se prépare, dites-le d’abord à vos fidèles. Ils se sentent "
     "privilégiés et en parlent autour d’eux."},
    {"La promotion sert à faire entrer, pas à vendre",
     "Le produit en promotion rapporte peu ; ce qui compte, c’est tout ce que le client achète "
     "en plus une fois entré. Placez l’offre de sorte qu’il passe devant le reste."},
    {"Testez un prix pendant une semaine",
     "Vous hésitez sur un prix ? Essayez-le pendant une semaine, puis comparez les ventes et la "
     "marge avec la semaine d’avant. Les chiffres décident mieux que l’intuition."},
    {"Le vendredi est un bon jour pour une offre",
     "Le vendredi, les clients préparent le week-end et ont souvent un peu plus d’argent. Une "
     "offre lancée ce jour-là profite aussi de tout le passage du samedi."},
    {"Groupez ce qui va ensemble",
     "Proposez en un seul panier les produits d’un même repas ou d’un même usage : riz, huile et "
     "oignons, ou savon et éponge. Un panier tout prêt se vend plus facilement que trois "
     "articles séparés."},
    {"Ne remisez jamais deux fois le même produit",
     "Si un produit ne part pas même avec une remise, une deuxième baisse n’y changera pas "
     "grand-chose. Changez-le plutôt de place, associez-le à un autre ou arrêtez de le "
     "commander."},
    {"Une offre se raconte en une phrase",
     "« Deux savons pour 2 000 Ar » se comprend tout de suite ; une offre compliquée ne se "
     "retient pas. Si vous ne pouvez pas l’expliquer en une phrase, simplifiez-la."},
    {"Fêtes et rentrée : préparez trois semaines avant",
     "Avant les fêtes et la rentrée, les fournisseurs sont débordés et les prix montent. "
     "Commandez trois semaines à l’avance pour avoir le stock au bon moment et au bon prix."},
    {"Ajoutez un petit cadeau plutôt qu’un rabais",
     "Un petit article offert avec l’achat coûte souvent moins cher qu’une réduction sur le "
     "prix. Le client repart content, et votre prix reste le même."},
    // 50
    {"Mettez l’offre là où on passe, pas au fond",
     "Le produit en offre doit se voir dès l’entrée ou près de la caisse. Au fond de la "
     "boutique, seuls ceux qui le cherchent déjà le trouvent."},
    {"Comptez ce que l’offre a rapporté",
     "À la fin d’une promotion, comparez les ventes et la marge avec une semaine normale. Vous "
     "saurez quelles offres refaire et lesquelles oublier."},
    {"Séparez la caisse et l’argent de la maison",
     "Gardez deux boîtes : l’une pour la boutique, l’autre pour la famille. Sans cette "
     "séparation, impossible de savoir si le commerce gagne ou perd de l’argent."},
    {"Comptez la marge, pas le chiffre d’affaires",
     "Vendre beaucoup ne veut pas dire gagner beaucoup. Ce qui reste après le prix d’achat, "
     "c’est votre vrai gain : regardez-le pour chaque produit."},
    {"Payez-vous un salaire",
     "Fixez-vous une somme chaque semaine ou chaque mois, et ne prenez rien de plus dans la "
     "caisse. Votre commerce tiendra mieux, et vous saurez ce qu’il vous rapporte vraiment."},
    {"Le fond de caisse se prépare la veille",
     "Le soir, mettez de côté les billets et la monnaie dont vous aurez besoin le lendemain "
     "matin. Vous ouvrirez sans courir chercher de la monnaie au premier client."},
    {"Votre stock est de l’argent qui dort",
     "Chaque produit sur l’étagère, c’est de l’argent que vous avez déjà dépensé. Commandez ce "
     "qui se vend, en quantités raisonnables, et gardez le reste de votre argent disponible."},
    {"Notez chaque dépense, même petite",
     "Le transport, les sachets, le crédit de téléphone : les petites dépenses s’additionnent "
     "vite. Notez-les toutes pour connaître le vrai bénéfice de votre journée."},
    {"Le crédit non remboursé sort de votre poche",
     "Chaque vente à crédit est de l’argent que vous avancez. Notez qui vous doit combien, fixez "
     "une date de remboursement et relancez poliment, mais sans attendre."},
    {"Connaissez votre prix de revient",
     "Au prix d’achat, ajoutez le transport et les pertes pour savoir ce qu’un produit vous "
     "coûte vraiment. C’est à partir de ce montant que se fixe un prix de vente juste."},
    // 60
    {"Comptez d’abord ce qui vaut cher",
     "À l’inventaire, commencez par les produits les plus chers : une erreur sur eux coûte bien "
     "plus qu’une erreur sur un bonbon. Si le temps manque, l’essentiel sera compté."},
    {"Gardez trois mois de charges de côté",
     "Loyer, électricité, salaires : mettez de côté, peu à peu, de quoi les payer pendant trois "
     "mois. Une mauvaise saison ou un imprévu ne mettra plus votre boutique en danger."},
    {"Achetez en gros seulement si ça part",
     "Un bon prix de gros n’est une bonne affaire que si le produit se vend vite. Sinon, votre "
     "argent reste bloqué dans des cartons qui prennent la poussière."},
    {"Négociez vos prix d’achat une fois par an",
     "Demandez à vos fournisseurs un meilleur prix, surtout pour les produits que vous achetez "
     "souvent. Quelques ariary gagnés sur chaque unité font une belle somme sur l’année."},
    {"Ayez deux fournisseurs pour l’essentiel",
     "Pour vos produits les plus vendus, gardez toujours un second fournisseur sous la main. Si "
     "le premier manque de stock ou augmente ses prix, vous n’êtes pas bloqué."},
    {"Regardez vos chiffres une fois par semaine",
     "Choisissez un moment calme chaque semaine pour regarder vos ventes, vos dépenses et votre "
     "stock. Dix minutes suffisent pour repérer ce qui va bien et ce qui doit changer."},
    {"La perte fait partie du métier : mesurez-la",
     "Produits abîmés, périmés ou disparus : toute boutique en a. Enregistrez chaque sortie de "
     "stock avec sa raison pour savoir combien cela vous coûte et où agir."},
    {"Un prix rond se retient mieux",
     "Un prix comme 1 000 Ar ou 2 500 Ar se retient et se paie plus facilement. Le client compte "
     "vite, et vous rendez la monnaie sans erreur."},
    {"N’augmentez pas tous vos prix d’un coup",
     "Si vous devez augmenter vos prix, faites-le produit par produit, en commençant par ceux "
     "dont le coût a le plus monté. Les clients acceptent mieux une hausse expliquée qu’un "
     "changement général."},
    {"Sachez lesquels de vos produits rapportent",
     "Certains produits se vendent beaucoup mais rapportent peu, d’autres l’inverse. Regardez le "
     "bénéfice par produit pour savoir lesquels mettre en avant et lesquels commander."},
    // 70
    {"Une boutique vit de sa trésorerie",
     "Même un commerce qui gagne de l’argent peut manquer de liquide pour payer un fournisseur. "
     "Surveillez l’argent réellement disponible, pas seulement les ventes."},
    {"Comparez ce mois-ci au même mois l’an dernier",
     "Chaque mois a ses habitudes : fêtes, rentrée, saison des pluies. La comparaison avec le "
     "même mois de l’année passée vous dit si votre boutique progresse vraiment."},
    {"Formez quelqu’un à tenir la caisse",
     "Apprenez à une personne de confiance à encaisser, à rendre la monnaie et à enregistrer les "
     "ventes. Le jour où vous êtes malade ou absent, la boutique continue de tourner."},
    {"Gardez vos factures d’achat",
     "Rangez vos factures et bons de livraison dans un classeur, mois par mois. Ils vous "
     "serviront pour vérifier un prix, régler un désaccord avec un fournisseur ou répondre aux "
     "impôts."},
    {"Fixez le prix sur la marge, pas sur le voisin",
     "Le voisin n’a peut-être pas les mêmes coûts que vous. Partez de votre prix de revient, "
     "ajoutez la marge dont vous avez besoin, et ne comparez qu’ensuite."},
    {"Une dépense qui revient chaque mois se négocie",
     "Loyer, transport, abonnements : ces dépenses fixes pèsent lourd sur l’année. Demandez une "
     "réduction ou cherchez moins cher au moins une fois par an."},
    {"Le réassort se prépare avant la rupture",
     "Fixez pour chaque produit un seuil de stock bas et commandez dès qu’il est atteint. Ce qui "
     "reste en rayon doit couvrir le délai de livraison de votre fournisseur."},
    {"Regardez le ticket moyen, pas que le total",
     "Divisez vos ventes par le nombre de clients pour connaître le panier moyen. Le faire "
     "monter, même de quelques centaines d’ariary, augmente vos ventes sans un client de plus."},
    {"Encaissez tout, même les toutes petites ventes",
     "Un bonbon ou une boîte d’allumettes non enregistrés faussent votre caisse et votre stock. "
     "Enregistrez chaque vente : ce sont vos chiffres qui vous guident ensuite."},
    {"Fermez votre caisse chaque soir",
     "Clôturez la caisse à la fin de chaque journée, en comptant l’argent réellement présent. "
     "Vous repartez chaque matin sur un compte juste, et un écart ne traîne jamais plusieurs "
     "jours."},
    // 80
    {"Ne mélangez pas Mobile Money et espèces",
     "Un paiement par Mobile Money n’est pas de l’argent dans le tiroir. Enregistrez chaque "
     "vente avec son vrai moyen de paiement, sinon votre caisse ne tombera jamais juste le "
     "soir."},
    {"Sauvegardez vos données une fois par mois",
     "Un téléphone se perd, se casse, se vole. Exportez votre sauvegarde et envoyez-la-vous par "
     "WhatsApp : cela prend une minute."},
    {"Un jour à la fois, mais tous les jours",
     "Les bonnes habitudes font plus que les grands projets. Un petit effort chaque jour, ranger, "
     "compter, noter, finit par transformer votre boutique."},
    {"Comparez-vous à vous, pas au voisin",
     "Le voisin a son quartier, ses clients et ses moyens. Regardez plutôt si vous faites mieux "
     "que le mois dernier : c’est le progrès qui compte."},
    {"Célébrez la première vente de la journée",
     "La première vente donne le ton de la journée. Prenez une seconde pour vous en réjouir : un "
     "commerçant de bonne humeur vend mieux."},
    {"Personne ne réussit du premier coup",
     "Une offre qui n’a pas marché, un produit qui n’est pas parti : c’est normal. Retenez ce "
     "que vous avez appris et essayez autre chose la semaine prochaine."},
    {"Fixez-vous un objectif chiffré pour la semaine",
     "Choisissez un montant de ventes à atteindre cette semaine, un peu au-dessus de la "
     "précédente, et suivez-le chaque jour. Un objectif précis motive bien plus qu’un vague "
     "« vendre plus »."},
    {"La propreté fait vendre",
     "Un sol balayé, des étagères sans poussière et des produits bien alignés inspirent "
     "confiance. Les clients achètent plus volontiers dans une boutique propre, surtout à "
     "manger."},
    {"Souriez, c’est gratuit et ça rapporte",
     "Un accueil chaleureux ne coûte rien et fait revenir les clients. Même les jours "
     "difficiles, un sourire au comptoir change l’ambiance de la boutique."},
    {"Retenez le nom de vos clients",
     "Appelez vos clients par leur nom et souvenez-vous de ce qu’ils prennent d’habitude. Ils se "
     "sentent reconnus et reviennent plus volontiers chez vous."},
    // 90
    {"Arrivez un quart d’heure plus tôt",
     "Un quart d’heure avant l’ouverture suffit pour ranger, préparer la caisse et voir ce qui "
     "manque. Vous accueillez le premier client prêt, et non en courant."},
    {"Apprenez une chose nouvelle par semaine",
     "Une façon de présenter vos produits, un nouveau fournisseur, une fonction de l’app : "
     "chaque semaine, apprenez une petite chose. Au bout d’un an, cela fait cinquante idées de "
     "plus."},
    {"Le client mécontent est une chance",
     "Un client qui se plaint vous dit ce que d’autres pensent sans le dire. Écoutez-le, "
     "remerciez-le et corrigez le problème : il deviendra souvent un fidèle."},
    {"Habillez votre vitrine chaque semaine",
     "Changez chaque semaine ce que l’on voit depuis la rue : un nouveau produit, une offre, la "
     "saison. Une vitrine qui bouge donne aux passants une raison d’entrer."},
    {"Vous êtes le patron : décidez",
     "Les conseils sont utiles, mais c’est vous qui connaissez votre quartier et vos clients. "
     "Écoutez, regardez vos chiffres, puis tranchez sans attendre."},
    {"Prenez un vrai jour de repos",
     "Un commerçant épuisé vend moins bien et fait plus d’erreurs. Accordez-vous un jour de "
     "repos par semaine, ou confiez la boutique à quelqu’un de confiance."},
    {"Notez vos idées quand elles viennent",
     "Une idée de produit, d’offre ou de rangement arrive souvent au milieu d’une vente. Gardez "
     "un carnet près de la caisse et notez-la tout de suite, avant de l’oublier."},
    {"Demandez à vos clients ce qui leur manque",
     "Vos clients savent ce qu’ils aimeraient trouver chez vous. Posez-leur la question de temps "
     "en temps : leurs réponses sont vos prochaines ventes."},
    {"Une vente perdue est une leçon gratuite",
     "Quand un client repart sans rien acheter, demandez-vous pourquoi : le prix, un produit "
     "manquant, l’attente ? Chaque réponse vous aide à ne pas perdre la vente suivante."},
    {"Prenez une photo de vos arrivages",
     "Photographiez vos nouveaux produits dès leur arrivée et montrez-les à vos clients. Un "
     "produit vu avant même d’entrer donne envie de passer à la boutique."},
    // 100
    {"Comptez ce que vous avez construit",
     "Regardez d’où vous êtes parti : vos premiers clients, votre premier stock, vos premières "
     "ventes. Mesurer le chemin parcouru donne la force de continuer."},
    {"Terminez la journée en préparant demain",
     "Cinq minutes pour noter ce qui manque et ranger la caisse. Vous commencerez demain avec "
     "une longueur d’avance."},
});

// Breaks the build when an entry is added or removed without updating this count, which the header
// also states as 102. The count sets how the rotation wraps. tipForSlot uses index (day × slots +
// slot) mod 102, so with six slots a day (every2h) day 17 starts at 17 × 6 = 102 mod 102 = 0, and
// the list repeats exactly every 17 days. With eleven slots (hourly), day 9 starts at 99 and its
// slots run 99, 100, 101, 0, 1 and onward, wrapping inside the day.
static_assert(kTips.size() == 102, "the daily rotation runs over 102 selling tips");

} // namespace

// Returns the same list on every call, in the array's order, so index i here is always the tip at
// position i in kTips. tipForSlot relies on this when it calls tips.at with an index from 0 to
// 101.
const QList<SellingTip> &sellingTips()
{
    // A function-local static is initialised on the first call only, and C++ makes that
    // initialisation thread-safe. Concurrent first callers therefore never build the list twice or
    // see it half-filled. Later calls skip the lambda entirely.
    static const QList<SellingTip> tips = [] {
        QList<SellingTip> list;
        // One allocation for all 102 entries instead of repeated growth while appending.
        list.reserve(static_cast<qsizetype>(kTips.size()));
        // Iterates in array order, so the list keeps the rotation order exactly. Each literal is
        // decoded from UTF-8 here, once per program run.
        for (const TipText &tip : kTips)
            list.append({QString::fromUtf8(tip.title), QString::fromUtf8(tip.body)});
        return list;
    }();
    // The reference stays valid for the rest of the program, because it refers to the
    // function-local static rather than to a temporary.
    return tips;
}

} // namespace korvi::core

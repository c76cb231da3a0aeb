// Syllables that make up most of ordinary Korean prose (particles, verb
// endings, the commonest words), written from general knowledge of the
// language. The fit weighs them more, so that when one jamo glyph must serve
// differently drawn contexts, the drawing of the common ones wins.
#pragma once

namespace fontgen {

inline constexpr const char* kCommonSyllables =
    "이다는의에고가을하지기리서로사한도나자어시대일수를정아인으여들그게해적라부제"
    "국전상것보주만우있었없거소면성마오생장야데내니비문동안경원모연구방관신물요조"
    "학계치분진회선세공미실무은년위저중행화발과개말결때까러르께던든된드려속살식용"
    "월음입작점출통편표현활후날밤길손눈집글몸물불산강바람하늘땅꽃새별달해님너나우"
    "리저희그녀것들님씨께서부터까지처럼보다마다조차밖에뿐만큼도요죠네군요습니까"
    "했던했다한다하고하며하면하여해서되어되고되면됩니다입니다있다없다같이같은많은"
    "모든어느무슨어떤이런그런저런여기거기저기언제어디누구무엇왜어떻게아주매우너무"
    "다시또한더욱가장먼저이제지금오늘내일어제처음마지막사람아이엄마아빠친구선생"
    "학교마을나라세상시간생각마음사랑얼굴소리이야기노래그림책문제질문대답";

}  // namespace fontgen

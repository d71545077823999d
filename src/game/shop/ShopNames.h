#pragma once
// Names of the shop's nodes that scripts tap or read; they stay stable.
//   tap ShopButton                                  opens the shop (hub top bar, playground)
//   tap ShopTabBackground / ShopTabNote / ShopTabEffect
//   tap ShopNext / ShopPrev / ShopBuy / ShopEquip   on the tab that is showing (each tab has its own)
//   tap ShopClose
//   expect-text ShopItemName "NOTE SKIN 2"; ShopCoinCount 10; ShopPrice 25
//   expect-active ShopEquipped yes; ShopItemNew; ShopTabNoteNew; ShopButtonNew
namespace shopnames {

inline constexpr const char* kShopButton = "ShopButton";
inline constexpr const char* kShopButtonNew = "ShopButtonNew";
inline constexpr const char* kPanel = "ShopPanel";
inline constexpr const char* kBgHolder = "ShopBgHolder";
inline constexpr const char* kCard = "ShopCard";
inline constexpr const char* kClose = "ShopClose";
inline constexpr const char* kCoinCount = "ShopCoinCount";
inline constexpr const char* kTab[3] = {"ShopTabBackground", "ShopTabNote", "ShopTabEffect"};
inline constexpr const char* kTabNew[3] = {"ShopTabBackgroundNew", "ShopTabNoteNew", "ShopTabEffectNew"};
inline constexpr const char* kPage[3] = {"ShopPageBackground", "ShopPageNote", "ShopPageEffect"};
inline constexpr const char* kBgPicture = "ShopBgPicture";
inline constexpr const char* kNotePreview[4] = {"ShopNotePreview0", "ShopNotePreview1", "ShopNotePreview2",
                                                "ShopNotePreview3"};
inline constexpr const char* kEffectPreview = "ShopEffectPreview";
// Children of every page.
inline constexpr const char* kNext = "ShopNext";
inline constexpr const char* kPrev = "ShopPrev";
inline constexpr const char* kNextNew = "ShopNextNew";
inline constexpr const char* kPrevNew = "ShopPrevNew";
inline constexpr const char* kBuy = "ShopBuy";
inline constexpr const char* kPrice = "ShopPrice";
inline constexpr const char* kEquip = "ShopEquip";
inline constexpr const char* kEquipped = "ShopEquipped";
inline constexpr const char* kItemName = "ShopItemName";
inline constexpr const char* kItemNew = "ShopItemNew";

}  // namespace shopnames

// Ninety-nine named colours, each a new opaque colour on every call. The three "black
// N percent" greys are white levels: black75PercentColor() (0.75) is the lightest of them.
#pragma once

#include "platform/graphics/color.h"

namespace wk::colors {

// Channels are given in hexadecimal in the order red, green, blue: here 47, 112 and 225.
constexpr Color infoBlueColor() {
  return Color::rgb255(0x2F, 0x70, 0xE1);
}
constexpr Color successColor() {
  return Color::rgb255(0x53, 0xD7, 0x6A);
}
constexpr Color warningColor() {
  return Color::rgb255(0xDD, 0xAA, 0x3B);
}
// With no green, cmyk gives magenta 1; its key is 1 − 229 / 255, about 0.1.
constexpr Color dangerColor() {
  return Color::rgb255(0xE5, 0x00, 0x0F);
}
constexpr Color antiqueWhiteColor() {
  return Color::rgb255(0xFA, 0xEB, 0xD7);
}
constexpr Color oldLaceColor() {
  return Color::rgb255(0xFD, 0xF5, 0xE6);
}
// Equal red and green above blue put the hue at 60°, the same as beigeColor, which is slightly
// darker.
constexpr Color ivoryColor() {
  return Color::rgb255(0xFF, 0xFF, 0xF0);
}
constexpr Color seashellColor() {
  return Color::rgb255(0xFF, 0xF5, 0xEE);
}
constexpr Color ghostWhiteColor() {
  return Color::rgb255(0xF8, 0xF8, 0xFF);
}
// Red is already full, so lightenedColor asks for a brightness above 1, while light with 0.1 caps
// all three channels and gives plain white.
constexpr Color snowColor() {
  return Color::rgb255(0xFF, 0xFA, 0xFA);
}
constexpr Color linenColor() {
  return Color::rgb255(0xFA, 0xF0, 0xE6);
}
// The level is the share of white, so this is the darkest of the three greys. hexString truncates
// 63.75 to 63 and writes "#3F3F3F".
constexpr Color black25PercentColor() {
  return Color::white(0.25);
}
// Lies exactly on the limit of isLight, which needs more than 0.5 and so returns false. hexString
// writes "#7F7F7F", as 127.5 truncates.
constexpr Color black50PercentColor() {
  return Color::white(0.5);
}
// 0.75 × 255 is 191.25, written as "#BFBFBF".
constexpr Color black75PercentColor() {
  return Color::white(0.75);
}
constexpr Color warmGrayColor() {
  return Color::rgb255(0x85, 0x75, 0x70);
}
constexpr Color coolGrayColor() {
  return Color::rgb255(0x76, 0x7A, 0x85);
}
// Each pair repeats its digit, so shortHexString gives "#222".
constexpr Color charcoalColor() {
  return Color::rgb255(0x22, 0x22, 0x22);
}
// Shares its largest channel, 0xAA, with steelBlueColor and denimColor, so the three have equal
// brightness and differ in hue and saturation.
constexpr Color tealColor() {
  return Color::rgb255(0x1C, 0xA0, 0xAA);
}
constexpr Color steelBlueColor() {
  return Color::rgb255(0x67, 0x99, 0xAA);
}
constexpr Color robinEggColor() {
  return Color::rgb255(0x8D, 0xDA, 0xF7);
}
constexpr Color pastelBlueColor() {
  return Color::rgb255(0x63, 0xA1, 0xF7);
}
// Green equals blue, which puts the hue at 180°. complementaryColor turns it to exactly 360°,
// which is not wrapped.
constexpr Color turquoiseColor() {
  return Color::rgb255(0x70, 0xDB, 0xDB);
}
// A channel at zero means full saturation, whatever the brightness.
constexpr Color skyBlueColor() {
  return Color::rgb255(0x00, 0xB2, 0xEE);
}
constexpr Color indigoColor() {
  return Color::rgb255(0x0D, 0x4F, 0x8B);
}
constexpr Color denimColor() {
  return Color::rgb255(0x43, 0x72, 0xAA);
}
constexpr Color blueberryColor() {
  return Color::rgb255(0x59, 0x71, 0xAD);
}
// Luminance is about 0.57, between the two thresholds: blackOrWhiteColor gives white,
// blackOrWhiteContrastingColor gives black.
constexpr Color cornflowerColor() {
  return Color::rgb255(0x64, 0x95, 0xED);
}
constexpr Color babyBlueColor() {
  return Color::rgb255(0xBE, 0xDC, 0xE6);
}
// The largest channel is 35 of 255, about 0.14, so dark with 0.2 floors all three and gives black.
constexpr Color midnightBlueColor() {
  return Color::rgb255(0x0D, 0x1A, 0x23);
}
constexpr Color fadedBlueColor() {
  return Color::rgb255(0x17, 0x89, 0x9B);
}
constexpr Color icebergColor() {
  return Color::rgb255(0xC8, 0xD5, 0xDB);
}
constexpr Color waveColor() {
  return Color::rgb255(0x66, 0xA9, 0xFB);
}
constexpr Color emeraldColor() {
  return Color::rgb255(0x01, 0x98, 0x75);
}
constexpr Color grassColor() {
  return Color::rgb255(0x63, 0xD6, 0x4A);
}
constexpr Color pastelGreenColor() {
  return Color::rgb255(0x7E, 0xF2, 0x7C);
}
constexpr Color seafoamColor() {
  return Color::rgb255(0x4D, 0xE2, 0x8C);
}
constexpr Color paleGreenColor() {
  return Color::rgb255(0xB0, 0xE2, 0xAC);
}
constexpr Color cactusGreenColor() {
  return Color::rgb255(0x63, 0x6F, 0x57);
}
// Darker than the name suggests: luminance is about 0.4, so isLight is false.
constexpr Color chartreuseColor() {
  return Color::rgb255(0x45, 0x8B, 0x00);
}
constexpr Color hollyGreenColor() {
  return Color::rgb255(0x20, 0x57, 0x0E);
}
constexpr Color oliveColor() {
  return Color::rgb255(0x5B, 0x72, 0x22);
}
constexpr Color oliveDrabColor() {
  return Color::rgb255(0x6B, 0x8E, 0x23);
}
constexpr Color moneyGreenColor() {
  return Color::rgb255(0x86, 0xC6, 0x7C);
}
constexpr Color honeydewColor() {
  return Color::rgb255(0xD8, 0xFF, 0xE7);
}
// Red equals blue, so the hue is exactly 120°.
constexpr Color limeColor() {
  return Color::rgb255(0x38, 0xED, 0x38);
}
constexpr Color cardTableColor() {
  return Color::rgb255(0x57, 0x79, 0x6B);
}
// Luminance is about 0.52, just enough for isLight; blackOrWhiteColor still gives white.
constexpr Color salmonColor() {
  return Color::rgb255(0xE9, 0x57, 0x5F);
}
constexpr Color brickRedColor() {
  return Color::rgb255(0x97, 0x1B, 0x10);
}
constexpr Color easterPinkColor() {
  return Color::rgb255(0xF1, 0xA7, 0xA2);
}
constexpr Color grapefruitColor() {
  return Color::rgb255(0xE4, 0x1F, 0x36);
}
constexpr Color pinkColor() {
  return Color::rgb255(0xFF, 0x5F, 0x9A);
}
// Equal green and blue put the hue at 0°, as in coralColor, which is brighter and less saturated.
constexpr Color indianRedColor() {
  return Color::rgb255(0xCD, 0x5C, 0x5C);
}
constexpr Color strawberryColor() {
  return Color::rgb255(0xBE, 0x26, 0x25);
}
constexpr Color coralColor() {
  return Color::rgb255(0xF0, 0x80, 0x80);
}
constexpr Color maroonColor() {
  return Color::rgb255(0x50, 0x04, 0x1C);
}
constexpr Color watermelonColor() {
  return Color::rgb255(0xF2, 0x47, 0x3F);
}
constexpr Color tomatoColor() {
  return Color::rgb255(0xFF, 0x63, 0x47);
}
constexpr Color pinkLipstickColor() {
  return Color::rgb255(0xFF, 0x69, 0xB4);
}
constexpr Color paleRoseColor() {
  return Color::rgb255(0xFF, 0xE4, 0xE1);
}
constexpr Color crimsonColor() {
  return Color::rgb255(0xBB, 0x12, 0x24);
}
constexpr Color eggplantColor() {
  return Color::rgb255(0x69, 0x05, 0x62);
}
constexpr Color pastelPurpleColor() {
  return Color::rgb255(0xCF, 0x64, 0xEB);
}
constexpr Color palePurpleColor() {
  return Color::rgb255(0xE5, 0xB4, 0xEB);
}
constexpr Color coolPurpleColor() {
  return Color::rgb255(0x8C, 0x5D, 0xE4);
}
constexpr Color violetColor() {
  return Color::rgb255(0xBF, 0x5F, 0xFF);
}
constexpr Color plumColor() {
  return Color::rgb255(0x8B, 0x66, 0x8B);
}
// Three repeated pairs again, so shortHexString gives "#C9C". Equal red and blue put the hue at
// 300°, as in plumColor.
constexpr Color lavenderColor() {
  return Color::rgb255(0xCC, 0x99, 0xCC);
}
constexpr Color raspberryColor() {
  return Color::rgb255(0x87, 0x26, 0x57);
}
constexpr Color fuschiaColor() {
  return Color::rgb255(0xFF, 0x14, 0x93);
}
constexpr Color grapeColor() {
  return Color::rgb255(0x36, 0x0B, 0x58);
}
// Has the same largest channel as cornflowerColor, 0xED, but a luminance of about 0.63, so both
// black-or-white choices give black.
constexpr Color periwinkleColor() {
  return Color::rgb255(0x87, 0x9F, 0xED);
}
constexpr Color orchidColor() {
  return Color::rgb255(0xDA, 0x70, 0xD6);
}
constexpr Color goldenrodColor() {
  return Color::rgb255(0xD7, 0xAA, 0x33);
}
constexpr Color yellowGreenColor() {
  return Color::rgb255(0xC0, 0xF2, 0x27);
}
constexpr Color bananaColor() {
  return Color::rgb255(0xE5, 0xE3, 0x3A);
}
constexpr Color mustardColor() {
  return Color::rgb255(0xCD, 0xAB, 0x2D);
}
constexpr Color buttermilkColor() {
  return Color::rgb255(0xFE, 0xF1, 0xB5);
}
// A dark tone: luminance is about 0.44, so isLight is false and the contrasting choice is white.
constexpr Color goldColor() {
  return Color::rgb255(0x8B, 0x75, 0x12);
}
constexpr Color creamColor() {
  return Color::rgb255(0xF0, 0xE2, 0xBB);
}
constexpr Color wheatColor() {
  return Color::rgb255(0xF0, 0xEE, 0xD7);
}
constexpr Color beigeColor() {
  return Color::rgb255(0xF5, 0xF5, 0xDC);
}
constexpr Color peachColor() {
  return Color::rgb255(0xF2, 0xBB, 0x61);
}
constexpr Color burntOrangeColor() {
  return Color::rgb255(0xB8, 0x66, 0x25);
}
constexpr Color pastelOrangeColor() {
  return Color::rgb255(0xF8, 0xC5, 0x8F);
}
constexpr Color cantaloupeColor() {
  return Color::rgb255(0xFA, 0x9A, 0x4F);
}
constexpr Color carrotColor() {
  return Color::rgb255(0xED, 0x91, 0x21);
}
constexpr Color mandarinColor() {
  return Color::rgb255(0xF7, 0x91, 0x37);
}
constexpr Color chiliPowderColor() {
  return Color::rgb255(0xC7, 0x3F, 0x17);
}
constexpr Color burntSiennaColor() {
  return Color::rgb255(0x8A, 0x36, 0x0F);
}
// Luminance is about 0.2, so both black-or-white choices give white.
constexpr Color chocolateColor() {
  return Color::rgb255(0x5E, 0x26, 0x05);
}
constexpr Color coffeeColor() {
  return Color::rgb255(0x8D, 0x3C, 0x0F);
}
constexpr Color cinnamonColor() {
  return Color::rgb255(0x7B, 0x3F, 0x09);
}
// Luminance is about 0.59, so the two black-or-white choices disagree here as well.
constexpr Color almondColor() {
  return Color::rgb255(0xC4, 0x8E, 0x48);
}
constexpr Color eggshellColor() {
  return Color::rgb255(0xFC, 0xE6, 0xC9);
}
constexpr Color sandColor() {
  return Color::rgb255(0xDE, 0xB6, 0x97);
}
constexpr Color mudColor() {
  return Color::rgb255(0x46, 0x2D, 0x1D);
}
constexpr Color siennaColor() {
  return Color::rgb255(0xA0, 0x52, 0x2D);
}
constexpr Color dustColor() {
  return Color::rgb255(0xEC, 0xD6, 0xC5);
}
// Forwards to wheatColor, so the two stay equal and a change there changes this colour too.
constexpr Color lightCreamColor() {
  return wheatColor();
}

}  // namespace wk::colors

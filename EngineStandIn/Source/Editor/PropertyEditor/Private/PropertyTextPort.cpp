/*
 * Converts property values to and from text according to the property's kind. ExportPropertyText
 * writes bools as True/False, enums by name, numbers in decimal, and strings, names and texts as
 * they are. It writes objects by path or None, and writes arrays and structs in parentheses by
 * recursing into their members. ImportPropertyText reads the same forms back into the memory the
 * property describes, returning false when the text does not parse, does not fit, or names an
 * object that cannot be found. Array text links the two: export quotes string-like items and
 * escapes their quotes, and import splits with SplitArrayText and strips with Unquote, so an
 * exported array reads back.
 */
#include "PropertyTextPort.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "UObject/UObjectGlobals.h"

#include <cerrno>
#include <cstdlib>

namespace UE::StandIn
{
	namespace
	{
		// Strings, names and texts are the item kinds that export wraps in quotes inside array
		// text and that import unquotes again.
		bool IsQuotedInArrays(const FProperty& Property)
		{
			return CastField<FStrProperty>(&Property) || CastField<FNameProperty>(&Property) || CastField<FTextProperty>(&Property);
		}

		// Trims the item, then strips one pair of surrounding quotes and turns each escaped quote
		// back into a plain one; e.g. "say \"hi\"" becomes say "hi". Text without quotes at both
		// ends, or a lone quote, is returned trimmed only.
		FString Unquote(const FString& Item)
		{
			FString Trimmed = Item.TrimStartAndEnd();
			if (Trimmed.Len() >= 2 && Trimmed.StartsWith(TEXT("\"")) && Trimmed.EndsWith(TEXT("\"")))
			{
				Trimmed = Trimmed.Mid(1, Trimmed.Len() - 2).Replace(TEXT("\\\""), TEXT("\""));
			}
			return Trimmed;
		}

		// "(A,"B,C",D)" into A, "B,C" and D; false when the parentheses or quotes do not close.
		bool SplitArrayText(const FString& Text, TArray<FString>& OutItems)
		{
			const FString Trimmed = Text.TrimStartAndEnd();
			if (!Trimmed.StartsWith(TEXT("(")) || !Trimmed.EndsWith(TEXT(")")))
			{
				return false;
			}
			const FString Inner = Trimmed.Mid(1, Trimmed.Len() - 2);
			// "()" or "( )" succeeds with no items, which ImportPropertyText turns into an empty
			// array.
			if (Inner.TrimStartAndEnd().IsEmpty())
			{
				return true;
			}
			FString Item;
			bool bInQuotes = false;
			int32 Depth = 0;
			for (int32 Index = 0; Index < Inner.Len(); ++Index)
			{
				const TCHAR Char = Inner[Index];
				// A quote preceded by a backslash is part of the item and not a boundary, which
				// matches the escaping that export applies.
				if (Char == TEXT('"') && (Index == 0 || Inner[Index - 1] != TEXT('\\')))
				{
					bInQuotes = !bInQuotes;
				}
				else if (!bInQuotes && Char == TEXT('('))
				{
					// Nested parentheses (items that are themselves arrays or structs) hide their
					// commas from the split.
					++Depth;
				}
				else if (!bInQuotes && Char == TEXT(')'))
				{
					--Depth;
				}
				else if (!bInQuotes && Depth == 0 && Char == TEXT(','))
				{
					// Items are kept untrimmed and with their quotes; the caller trims or unquotes
					// them.
					OutItems.Add(Item);
					Item.Reset();
					continue;
				}
				Item.AppendChar(Char);
			}
			OutItems.Add(Item);
			// e.g. (A,"B leaves bInQuotes set and fails; any items already added stay in OutItems.
			return !bInQuotes && Depth == 0;
		}

		bool ParseInteger(const FString& Text, int64& OutValue)
		{
			// Surrounding spaces are dropped, and an empty result is a failure rather than zero.
			const std::string Utf8 = TCHAR_TO_UTF8(*Text.TrimStartAndEnd());
			if (Utf8.empty())
			{
				return false;
			}
			char* End = nullptr;
			errno = 0;
			OutValue = std::strtoll(Utf8.c_str(), &End, 10);
			// strtoll sets errno when the number is outside int64, and End must reach the
			// terminator, so "12x" or "1.5" fails.
			return errno == 0 && *End == '\0';
		}

		bool ParseFloat(const FString& Text, double& OutValue)
		{
			const std::string Utf8 = TCHAR_TO_UTF8(*Text.TrimStartAndEnd());
			if (Utf8.empty())
			{
				return false;
			}
			char* End = nullptr;
			errno = 0;
			OutValue = std::strtod(Utf8.c_str(), &End);
			// The same rule as ParseInteger: "2.5" reads, but "2.5f" fails because End stops at
			// the f.
			return errno == 0 && *End == '\0';
		}

		bool ImportEnum(const UEnum& Enum, const FString& Text, int64& OutValue)
		{
			FString Name = Text.TrimStartAndEnd();
			int32 Separator = INDEX_NONE;
			// A qualified name such as EColor::Red is cut to Red after its last colon.
			if (Name.FindLastChar(TEXT(':'), Separator))
			{
				Name.RightChopInline(Separator + 1);
			}
			for (int32 Index = 0; Index < Enum.NumEnums(); ++Index)
			{
				FString Short = Enum.GetNameStringByIndex(Index);
				// Names compare ignoring case, so "red" matches Red; the first match wins.
				if (Short.Equals(Name, ESearchCase::IgnoreCase))
				{
					OutValue = Enum.GetValueByIndex(Index);
					return true;
				}
			}
			return false;
		}

		// Bounds of an integer property's type, from its size and whether its C++ type is unsigned.
		bool FitsInteger(const FProperty& Property, int64 Value)
		{
			// e.g. an int8 has 8 bits and accepts -128..127; a uint16 (its type starts with u)
			// accepts 0..65535.
			const bool bUnsigned = Property.GetCPPType().StartsWith(TEXT("u"));
			const int32 Bits = Property.ElementSize * 8;
			if (Bits >= 64)
			{
				// At 64 bits the parsed int64 already covers a signed type; for an unsigned type
				// only non-negative values pass.
				return !bUnsigned || Value >= 0;
			}
			if (bUnsigned)
			{
				return Value >= 0 && Value < (int64(1) << Bits);
			}
			return Value >= -(int64(1) << (Bits - 1)) && Value < (int64(1) << (Bits - 1));
		}
	}

	FString ExportPropertyText(const FProperty& Property, const void* Value)
	{
		if (CastField<FBoolProperty>(&Property))
		{
			return *(const bool*)Value ? TEXT("True") : TEXT("False");
		}
		if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(&Property))
		{
			return EnumProperty->GetEnum()->GetNameStringByValue(EnumProperty->GetUnderlyingProperty()->GetSignedIntPropertyValue(Value));
		}
		if (const FNumericProperty* Numeric = CastField<FNumericProperty>(&Property))
		{
			if (const UEnum* Enum = Numeric->GetIntPropertyEnum())
			{
				return Enum->GetNameStringByValue(Numeric->GetSignedIntPropertyValue(Value));
			}
			// Floats use %f with six decimals, so 1.5 becomes 1.500000; integers are read as
			// signed 64-bit values.
			return Numeric->IsFloatingPoint() ? FString::Printf(TEXT("%f"), Numeric->GetFloatingPointPropertyValue(Value))
											  : FString::Printf(TEXT("%lld"), (long long)Numeric->GetSignedIntPropertyValue(Value));
		}
		if (CastField<FStrProperty>(&Property))
		{
			return *(const FString*)Value;
		}
		if (CastField<FNameProperty>(&Property))
		{
			return ((const FName*)Value)->ToString();
		}
		if (CastField<FTextProperty>(&Property))
		{
			return ((const FText*)Value)->ToString();
		}
		if (const FObjectProperty* Object = CastField<FObjectProperty>(&Property))
		{
			const UObject* Referenced = Object->GetObjectPropertyValue(Value);
			return Referenced ? Referenced->GetPathName() : FString(TEXT("None"));
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(&Property))
		{
			FString Text = TEXT("(");
			const int32 Num = Array->Ops->Num(Value);
			for (int32 Index = 0; Index < Num; ++Index)
			{
				const FString Item = ExportPropertyText(*Array->Inner, Array->Ops->GetElement(const_cast<void*>(Value), Index));
				// String-like items get quotes, with inner quotes escaped by a backslash, so a"b
				// becomes "a\"b" and SplitArrayText will not end it early. Other items are written
				// bare, and commas separate items with no spaces.
				Text += (Index > 0 ? TEXT(",") : TEXT("")) + (IsQuotedInArrays(*Array->Inner) ? TEXT("\"") + Item.Replace(TEXT("\""), TEXT("\\\"")) + TEXT("\"") : Item);
			}
			return Text + TEXT(")");
		}
		if (const FStructProperty* Struct = CastField<FStructProperty>(&Property))
		{
			FString Text = TEXT("(");
			bool bFirst = true;
			for (TFieldIterator<FProperty> It(Struct->Struct, EFieldIteratorFlags::IncludeSuper); It; ++It)
			{
				// Members, including those of parent structs, are written as Name=Value pairs,
				// e.g. (X=1.000000,Y=2.000000).
				Text += (bFirst ? TEXT("") : TEXT(",")) + It->GetName() + TEXT("=") + ExportPropertyText(**It, It->ContainerPtrToValuePtr<void>(Value));
				bFirst = false;
			}
			return Text + TEXT(")");
		}
		// Kinds not handled above export only their C++ type in parentheses.
		return FString::Printf(TEXT("(%s)"), *Property.GetCPPType());
	}

	bool ImportPropertyText(const FProperty& Property, const FString& Text, void* Value)
	{
		if (CastField<FBoolProperty>(&Property))
		{
			const FString Word = Text.TrimStartAndEnd();
			// True, Yes and 1 and their opposites are accepted, ignoring case and surrounding
			// spaces; any other word fails with the bool untouched.
			for (const TCHAR* True : {TEXT("True"), TEXT("Yes"), TEXT("1")})
			{
				if (Word.Equals(True, ESearchCase::IgnoreCase))
				{
					*(bool*)Value = true;
					return true;
				}
			}
			for (const TCHAR* False : {TEXT("False"), TEXT("No"), TEXT("0")})
			{
				if (Word.Equals(False, ESearchCase::IgnoreCase))
				{
					*(bool*)Value = false;
					return true;
				}
			}
			return false;
		}
		if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(&Property))
		{
			int64 EnumValue = 0;
			if (!ImportEnum(*EnumProperty->GetEnum(), Text, EnumValue))
			{
				return false;
			}
			// The enum's value is stored through its underlying integer property, whatever that
			// property's size.
			EnumProperty->GetUnderlyingProperty()->SetIntPropertyValue(Value, EnumValue);
			return true;
		}
		if (const FNumericProperty* Numeric = CastField<FNumericProperty>(&Property))
		{
			if (const UEnum* Enum = Numeric->GetIntPropertyEnum())
			{
				int64 EnumValue = 0;
				if (!ImportEnum(*Enum, Text, EnumValue))
				{
					return false;
				}
				Numeric->SetIntPropertyValue(Value, EnumValue);
				return true;
			}
			if (Numeric->IsFloatingPoint())
			{
				double Number = 0.0;
				if (!ParseFloat(Text, Number))
				{
					return false;
				}
				Numeric->SetFloatingPointPropertyValue(Value, Number);
				return true;
			}
			int64 Number = 0;
			// Overflowing int64 fails in ParseInteger; a number that fits int64 but not the
			// property, such as 300 for a uint8, fails in FitsInteger.
			if (!ParseInteger(Text, Number) || !FitsInteger(Property, Number))
			{
				return false;
			}
			Numeric->SetIntPropertyValue(Value, Number);
			return true;
		}
		// Strings, names and texts take the text exactly as given, untrimmed, and cannot fail.
		if (CastField<FStrProperty>(&Property))
		{
			*(FString*)Value = Text;
			return true;
		}
		if (CastField<FNameProperty>(&Property))
		{
			*(FName*)Value = FName(*Text);
			return true;
		}
		if (CastField<FTextProperty>(&Property))
		{
			*(FText*)Value = FText::FromString(Text);
			return true;
		}
		if (const FObjectProperty* Object = CastField<FObjectProperty>(&Property))
		{
			const FString Path = Text.TrimStartAndEnd();
			// Empty text, or None in any case, clears the reference.
			if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::IgnoreCase))
			{
				Object->SetObjectPropertyValue(Value, nullptr);
				return true;
			}
			// Finds or loads the object by path, limited to the property's class and without log
			// output; if nothing is found, the reference keeps its old value.
			UObject* Referenced = StaticLoadObject(Object->PropertyClass, nullptr, *Path, nullptr, LOAD_NoWarn | LOAD_Quiet);
			if (!Referenced)
			{
				return false;
			}
			Object->SetObjectPropertyValue(Value, Referenced);
			return true;
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(&Property))
		{
			TArray<FString> Items;
			if (!SplitArrayText(Text, Items))
			{
				return false;
			}
			// Every item is read into a scratch value first, so a bad item changes nothing.
			TArray<uint8> Scratch;
			Scratch.SetNumZeroed(Array->Inner->ElementSize);
			for (const FString& Item : Items)
			{
				// Each item is constructed in scratch, read, then destroyed, so anything allocated
				// while reading one item is released before the next.
				Array->Inner->InitializeValue(Scratch.GetData());
				const bool bRead = ImportPropertyText(*Array->Inner, IsQuotedInArrays(*Array->Inner) ? Unquote(Item) : Item.TrimStartAndEnd(), Scratch.GetData());
				Array->Inner->DestroyValue(Scratch.GetData());
				if (!bRead)
				{
					return false;
				}
			}
			// Only once every item has read cleanly is the array resized and each item read again
			// into its slot. Because the same text already passed, the second pass ignores its
			// results.
			Array->Ops->Resize(Value, Items.Num());
			for (int32 Index = 0; Index < Items.Num(); ++Index)
			{
				ImportPropertyText(*Array->Inner, IsQuotedInArrays(*Array->Inner) ? Unquote(Items[Index]) : Items[Index].TrimStartAndEnd(), Array->Ops->GetElement(Value, Index));
			}
			return true;
		}
		// Structs and any other kinds not handled above are not read in.
		return false;
	}
}
